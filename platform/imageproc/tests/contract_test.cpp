// What callers rely on: the table, pipelines of their own steps, events and
// masks, peeks, positions of the output, outside transforms.
#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

TEST_F(ProcessorTest, TheTableIsGivenOnlyForItsOwnSize) {
  auto get = reinterpret_cast<IpGetFuncPtrs>(GetProcAddress(module_, "ipGetFuncPtrs"));
  ImageProcTable other{};
  // A size that does not match must be refused with the table left as it was, hence the null check
  // on ipConvert.
  other.size = 36;
  EXPECT_NE(get(&other), kIpOk);
  EXPECT_EQ(other.ipConvert, nullptr);
  EXPECT_NE(get(nullptr), kIpOk);
  EXPECT_TRUE(table_.ipStartPipeline && table_.ipConvert && table_.ipEndPipeline && table_.ipClientData &&
              table_.ipSetEventMask && table_.ipSetInputTraits && table_.ipReadTraits && table_.ipSetResolution);
}

TEST_F(ProcessorTest, APipelineOfAStepItCannotRunIsRefused) {
  for (DWORD code : {DWORD{X_BMP_ENCODE}, DWORD{X_TIF_ENCODE}, DWORD{99}}) {
    IpStep step = Step(code);
    // Starts as a nonzero value so that the check below proves a refused start writes 0 to the
    // handle.
    IpHandle h = 77;
    EXPECT_NE(table_.ipStartPipeline(1, &step, 12, &h), kIpOk) << code;
    EXPECT_EQ(h, 0u) << code;
  }
  IpStep step = Step(X_Y_EXTRACT, {1});
  IpHandle h = 0;
  EXPECT_EQ(table_.ipStartPipeline(1, &step, 0, &h), kIpOk);  // the probe's client size
  EXPECT_EQ(table_.ipEndPipeline(h), kIpOk);
  // The first end retires the handle, so ending it a second time must report an error.
  EXPECT_NE(table_.ipEndPipeline(h), kIpOk);
}

TEST_F(ProcessorTest, ClientDataHoldsThreeAddresses) {
  std::vector<IpStep> steps = {Step(X_Y_EXTRACT, {1})};
  IpHandle h = Start(steps, Rows(8, 24, 3));
  void* data = nullptr;
  ASSERT_EQ(table_.ipClientData(h, &data), kIpOk);
  auto* fields = static_cast<void**>(data);
  // Slot 1 is skipped on purpose: it must still read null below, which shows that the slots start
  // out cleared. The second ipClientData call has to reach the same storage.
  fields[0] = this, fields[2] = &steps;
  void* again = nullptr;
  table_.ipClientData(h, &again);
  EXPECT_EQ(static_cast<void**>(again)[0], this);
  EXPECT_EQ(static_cast<void**>(again)[1], nullptr);
  EXPECT_EQ(static_cast<void**>(again)[2], &steps);
  table_.ipEndPipeline(h);
}

TEST_F(ProcessorTest, TheHeaderEventComesBeforeAnyInputIsUsed) {
  std::vector<IpStep> steps = {Step(X_Y_EXTRACT, {1})};
  IpHandle h = Start(steps, Rows(4, 24, 3), 0x02F2);
  std::vector<std::uint8_t> row(12, 0x80);
  // The nines make sure that the zero expected in used is written by the call and not left over.
  DWORD used = 9, next = 9, produced = 9, position = 9;
  // With bit 0x0002 in the mask the call stops at the header event and takes nothing, so the
  // caller must offer the same 12 bytes again. The output traits can already be read at this
  // point.
  EXPECT_EQ(table_.ipConvert(h, 12, row.data(), &used, &next, 0, nullptr, &produced, &position), kIpEventHeader);
  EXPECT_EQ(used, 0u);
  IpTraits in{}, out{};
  ASSERT_EQ(table_.ipReadTraits(h, &in, &out), kIpOk);
  EXPECT_EQ(out.bits, 8);
  EXPECT_EQ(out.components, 1);
  EXPECT_EQ(out.pixels, 4);
  // Clears only bit 0x0002; the same row now goes through without an event, and next moves to 12,
  // the position of the following input.
  table_.ipSetEventMask(h, 0x02F0);
  EXPECT_EQ(table_.ipConvert(h, 12, row.data(), &used, &next, 0, nullptr, &produced, &position), 0);
  EXPECT_EQ(used, 12u);
  EXPECT_EQ(next, 12u);
  table_.ipEndPipeline(h);
}

// ipSetInputTraits is not called here, and the first step is no decoder that could learn the
// traits from a header. The start still succeeds; the fault shows at the first ipConvert.
TEST_F(ProcessorTest, InputWithoutTraitsIsFatal) {
  IpStep step = Step(X_GRAY_2_BI);
  IpHandle h = 0;
  ASSERT_EQ(table_.ipStartPipeline(1, &step, 12, &h), kIpOk);
  std::uint8_t byte = 0;
  DWORD used, next, produced, position;
  EXPECT_EQ(table_.ipConvert(h, 1, &byte, &used, &next, 16, &byte, &produced, &position) & kIpEventFatal,
            kIpEventFatal);
  table_.ipEndPipeline(h);
}

TEST_F(ProcessorTest, StepsAreReadAtTheStart) {
  std::vector<IpStep> steps = {Step(X_GRAY_2_BI, {100})};
  IpHandle h = Start(steps, Rows(8, 8, 1));
  steps[0].params[0] = 200;  // later changes reach only later pipelines
  std::vector<std::uint8_t> grey = {0, 50, 99, 100, 150, 199, 200, 255};
  // Samples below the threshold become black, 1 bits from the left. At 100 these are 0, 50 and 99,
  // so 11100000 or 0xE0; had the change to 200 got through, six samples would be black, giving
  // 0xFC.
  EXPECT_EQ(Run(h, grey, 3), std::vector<std::uint8_t>{0xE0});
  table_.ipEndPipeline(h);
}

TEST_F(ProcessorTest, PeeksSeeBothSidesOfAStepAndRunWithoutOutput) {
  struct Seen {
    std::vector<std::string> calls;
  };
  // The peeks are plain function pointers, so their lambdas cannot capture; they reach the record
  // through this static pointer, which must be set before the pipeline runs.
  static Seen* seen;
  Seen record;
  seen = &record;
  auto read = +[](IpHandle, const IpTraits* t, DWORD n, const BYTE*, DWORD at) {
    seen->calls.push_back("read " + std::to_string(t->bits) + " " + std::to_string(n) + "@" + std::to_string(at));
  };
  auto write = +[](IpHandle, const IpTraits* t, DWORD n, const BYTE*, DWORD at) {
    seen->calls.push_back("write " + std::to_string(t->bits) + " " + std::to_string(n) + "@" + std::to_string(at));
  };
  std::vector<IpStep> steps = {Step(X_Y_EXTRACT, {1}), Step(X_GRAY_2_BI)};
  steps[0].read_peek = read;
  steps[1].write_peek = write;
  IpHandle h = Start(steps, Rows(16, 24, 3));
  std::vector<std::uint8_t> rows(96, 0);
  DWORD used, next, produced, position;
  table_.ipConvert(h, 48, rows.data(), &used, &next, 0, nullptr, &produced, &position);
  table_.ipConvert(h, 48, rows.data() + 48, &used, &next, 0, nullptr, &produced, &position);
  // A call with no input ends the page. No call here offers room for output, yet the peeks have to
  // run all the same.
  EXPECT_EQ(table_.ipConvert(h, 0, nullptr, &used, &next, 0, nullptr, &produced, &position),
            kIpEventEndPage | kIpEventDone);
  // A row of 16 pixels is 48 bytes in colour and 2 bytes in bi-level, and positions count bytes on
  // each side separately. The first row is written by the last step before the second is read.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"read 24 48@0", "write 1 2@0", "read 24 48@48", "write 1 2@2"}));
  table_.ipEndPipeline(h);
}

TEST_F(ProcessorTest, AnOpenPageGetsItsHeaderAgainAtTheEnd) {
  std::vector<IpStep> steps = {Step(X_GRAY_2_BI), Step(X_PCX_ENCODE)};
  IpHandle h = Start(steps, Rows(16, 8, 1));
  std::vector<std::uint8_t> rows(16 * 5, 255);
  // Whatever the room for output, the file comes out the same.
  std::vector<std::uint8_t> whole = Run(h, rows, 16);
  table_.ipEndPipeline(h);
  // The PCX header is 128 bytes long; stopping here keeps the reads of bytes 10 and 11 inside the
  // output.
  ASSERT_GE(whole.size(), 128u);
  // The rows are not known when the header first goes out, so ymax is right only if the header is
  // written again at the end. It counts from 0, low byte first.
  EXPECT_EQ(whole[10] | whole[11] << 8, 4);  // ymax: five rows
  // Both sizes are smaller than the header, so it has to come out over several calls.
  for (DWORD space : {1u, 7u}) {
    h = Start(steps, Rows(16, 8, 1));
    EXPECT_EQ(Run(h, rows, 5, nullptr, space), whole) << space;
    table_.ipEndPipeline(h);
  }
}

// An outside transform that inverts every byte and adds a trailer byte.
WORD OpenInvert(const DWORD* params, const IpTraits*, IpTraits*, void** state) {
  *state = new DWORD(params[0]);
  return kIpOk;
}
// Inverts a copy, as the input is const. The copy is gone on return, so the sink must use the
// bytes during the call.
WORD WriteInvert(void*, const BYTE* bytes, DWORD count, IpXformSink sink, void* data) {
  std::vector<BYTE> out(bytes, bytes + count);
  for (BYTE& b : out) b = static_cast<BYTE>(~b);
  sink(data, out.data(), count);
  return kIpOk;
}
// Runs after the last bytes and sends the low byte of parameter 0, which OpenInvert kept in the
// state.
WORD FinishInvert(void* state, IpXformSink sink, void* data) {
  BYTE trailer = static_cast<BYTE>(*static_cast<DWORD*>(state));
  sink(data, &trailer, 1);
  return kIpOk;
}
// Frees what OpenInvert allocated; each successful open needs one close.
void CloseInvert(void* state) { delete static_cast<DWORD*>(state); }

TEST_F(ProcessorTest, AStepWithATransformTableRunsThatTransform) {
  IpXformTable invert{kIpXformTableSize, kIpXformTableVersion, OpenInvert, WriteInvert, FinishInvert, CloseInvert};
  // X_CROP has a stage of its own, so the result shows that the step's table takes precedence over
  // its code.
  std::vector<IpStep> steps = {Step(X_Y_EXTRACT, {1}), Step(X_CROP, {0x5A})};
  steps[1].xform = &invert;
  IpHandle h = Start(steps, Rows(2, 24, 3));
  // White and black become 255 and 0 in grey, then 0x00 and 0xFF inverted, and the trailer 0x5A
  // follows once.
  EXPECT_EQ(Run(h, {255, 255, 255, 0, 0, 0}, 6), (std::vector<std::uint8_t>{0x00, 0xFF, 0x5A}));
  table_.ipEndPipeline(h);
  IpXformTable old = invert;
  // A table of another size is refused when the pipeline starts, before any data flows.
  old.size = 18;
  steps[1].xform = &old;
  IpHandle refused = 0;
  EXPECT_NE(table_.ipStartPipeline(2, steps.data(), 12, &refused), kIpOk);
}

}  // namespace
}  // namespace imageproc::test
