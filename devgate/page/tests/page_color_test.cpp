// The colour print handlers in the test's own process: Color Fax Print's
// framing by the printer-language processor's job start and end, Color
// Copy Print's stream read back and judged by djpeg, and the processor
// table each pipeline keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "devgate/page/imgp_color.h"
#include "devgate/page/page_color.h"
#include "devgate/tests/color_copy_file.h"
#include "devgate/tests/convert_fixture.h"
#include "devsupport/codecbox/image_stream_record.h"
#include "platform/copystage/pcl_reader.h"
#include "platform/imageproc/tests/pnm_judge.h"

namespace devgate::test {
namespace {

using Bytes = std::vector<BYTE>;
using imageproc::test::Judge;
using imageproc::test::Pnm;
using imageproc::test::WriteBytes;

// Drives the colour print handlers directly, playing the pump that empties their buffer, and later
// runs the real printer-language module. A job goes through kPageStart, repeated kPageDataOut
// calls until parseState is 6, one more fill for the last packet, and kPageEnd. The handler tests
// put fake tables in place of the processors, whose loads are counted and must be undone before
// the tables are withdrawn. The module tests load by the INI key instead and read the printed rows
// back with pclstream::ReadJob.
constexpr const char* kColorModules = "ColorPCL=cpcl:1,dll,C:\\Program Files\\Lumaro\n";
// The literal is split after \x1B because E is a hexadecimal digit and would otherwise join the
// escape. It holds 11 bytes: ESC E is 2, and ESC with %-12345X is 9.
constexpr const char kReset[] = "\x1B" "E" "\x1B%-12345X";

// The printer-language processor's job table, answering from the test.
struct FakeJobs {
  // What End answers in place of writing. It is static because the table's entries are plain
  // functions, so it outlasts a test and SetUp sets it back to 0.
  static LONG& EndAnswer() {
    static LONG answer = 0;
    return answer;
  }
  static LONG Start(BYTE* out, LONG space, LONG) {
    if (space < 6) return -1;
    std::memcpy(out, "JSTART", 6);
    return 6;
  }
  // A nonzero answer set by the test is returned before the room is looked at, and nothing is
  // written. With 0 it writes its 4 bytes, or returns -1 when they do not fit.
  static LONG End(BYTE* out, LONG space, LONG) {
    if (EndAnswer() != 0) return EndAnswer();
    if (space < 4) return -1;
    std::memcpy(out, "JEND", 4);
    return 4;
  }
};

class ColorPrintTest : public ConvertTest {
 protected:
  // The tables are members because they are installed by address and have to live until TearDown
  // replaces them. The INI is written before a handler runs, since the handlers take the pens and
  // module names from it.
  void SetUp() override {
    ConvertTest::SetUp();
    WriteProductIni(std::string(kModuleNames) + kColorModules +
                    "[Product Customizations]\nSkipScanLines=0\nDisableNeutralCorrect=1\n"
                    "[Product Baselines]\nPrintBlackPen=5\nPrintColorPen=6\n");
    processor_table_ = processor_.Table();
    SetImageProcessorForTest(&processor_table_);
    jobs_.size = kCpJobTableSize;
    jobs_.jobStart = FakeJobs::Start;
    jobs_.jobEnd = FakeJobs::End;
    FakeJobs::EndAnswer() = 0;
    SetPclProcessorForTest(&transform_, &jobs_);
  }
  // Some tests end with loads still counted, even failed ones, so both counters are run down to 0
  // here; otherwise they would carry over into the next test.
  void TearDown() override {
    while (PclProcessorLoadCount() > 0) UnloadPCLProcessor();
    while (ColorCopyProcessorLoadCount() > 0) UnloadColorCopyProcessor();
    SetPclProcessorForTest(nullptr, nullptr);
    SetColorCopyProcessorForTest(nullptr);
    ConvertTest::TearDown();
  }
  void MakeSession(UpDnSession& s, WORD type, DWORD buffer, const std::string& path) {
    s.type = type;
    s.bufSize = buffer;
    s.buf.assign(buffer, 0);
    std::snprintf(s.download.path, sizeof s.download.path, "%s", path.c_str());
  }
  // One fill as the write pump makes it: the bytes it leaves to send.
  std::string Fill(UpDnSession& s, VdiError* result = nullptr) {
    // A session without a handler gives -1, which also ends the fill loops that run while the
    // result is not negative.
    VdiError r = s.pageHandler ? s.pageHandler(s, kPageDataOut, 0) : -1;
    if (result) *result = r;
    std::string sent(reinterpret_cast<const char*>(s.buf.data()), s.pending);
    s.pending = 0;
    return sent;
  }

  RecordingProcessor processor_;
  ImageProcTable processor_table_{};
  IpXformTable transform_{};
  CpJobTable jobs_{};
};

// With no page to print, the whole job fits in one fill, which is both the first packet and the
// end of the job. The next fill sends no bytes and only carries the last-packet flag. The page end
// then gives back the processor load taken at the start.
TEST_F(ColorPrintTest, AnEmptyDirectoryPrintsTheJobStartAndEnd) {
  std::filesystem::create_directories(root_.HostPath("C:\\ColorFax"));
  UpDnSession s;
  MakeSession(s, 23, 61440, "C:\\ColorFax");
  s.pageHandler = UpDnColorFaxPrintHandler;
  ASSERT_EQ(UpDnColorFaxPrintHandler(s, kPageStart, 0), 0);
  EXPECT_EQ(Fill(s), "JSTARTJEND");
  EXPECT_EQ(s.pktFlags, kPktFirst | kPktEndOfJob);
  EXPECT_EQ(s.parseState, 6);
  VdiError r = 1;
  EXPECT_EQ(Fill(s, &r), "");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(s.pktFlags, kPktLast);
  EXPECT_EQ(UpDnColorFaxPrintHandler(s, kPageEnd, 0), 0);
  EXPECT_EQ(PclProcessorLoadCount(), 0);
}

TEST_F(ColorPrintTest, TheJobEndWaitsForMoreThan20BytesOfRoom) {
  std::filesystem::create_directories(root_.HostPath("C:\\ColorFax"));
  for (DWORD room : {19u, 20u, 21u}) {
    UpDnSession s;
    // The job start takes 6 bytes, so exactly `room` bytes remain for the job end. With 19 or 20
    // the handler stops in state 5 and writes JEND at the front of the next, empty buffer; with 21
    // it goes into the same fill.
    MakeSession(s, 23, 6 + room, "C:\\ColorFax");
    s.pageHandler = UpDnColorFaxPrintHandler;
    ASSERT_EQ(UpDnColorFaxPrintHandler(s, kPageStart, 0), 0);
    if (room <= 20) {
      EXPECT_EQ(Fill(s), "JSTART") << room;
      EXPECT_EQ(s.parseState, 5) << room;
      EXPECT_EQ(Fill(s), "JEND") << room << ": the next fill has the room";
    } else {
      EXPECT_EQ(Fill(s), "JSTARTJEND") << room;
    }
    EXPECT_EQ(s.parseState, 6) << room;
    UpDnColorFaxPrintHandler(s, kPageEnd, 0);
  }
}

TEST_F(ColorPrintTest, AJobEndThatCannotBeWrittenStillEndsTheJob) {
  std::filesystem::create_directories(root_.HostPath("C:\\ColorFax"));
  struct Case {
    const char* what;
    bool null_entry;
    LONG answer;
    VdiError result;
  } cases[] = {
      {"a null job-end entry", true, 0, 0},
      {"an entry that always fails", false, -7, -7},
      {"an entry that writes nothing", false, 0, 0},
  };
  for (const Case& c : cases) {
    jobs_.jobEnd = c.null_entry ? nullptr : FakeJobs::End;
    FakeJobs::EndAnswer() = c.answer;
    UpDnSession s;
    MakeSession(s, 23, 4096, "C:\\ColorFax");
    s.pageHandler = UpDnColorFaxPrintHandler;
    ASSERT_EQ(UpDnColorFaxPrintHandler(s, kPageStart, 0), 0) << c.what;
    if (!c.null_entry && c.answer == 0) FakeJobs::EndAnswer() = 0;
    // The result of this fill is not looked at, only that the state reaches 6 in spite of the
    // failed job end. The error, -7 for the failing entry, comes out of the fill after it; a null
    // entry counts as success.
    Fill(s);
    EXPECT_EQ(s.parseState, 6) << c.what;
    VdiError r = 1;
    Fill(s, &r);
    EXPECT_EQ(r, c.result) << c.what << ": the job's result";
    UpDnColorFaxPrintHandler(s, kPageEnd, 0);
  }
}

TEST_F(ColorPrintTest, AColourCopyIsTheJobStartItsPagesAndTheJobEnd) {
  const int w = 96, h = 40;
  // The process id keeps test processes that run at the same time from sharing the scratch files.
  std::string base = ::testing::TempDir() + "color_copy_" + std::to_string(getpid());
  std::filesystem::create_directories(root_.HostPath("C:\\Copies"));
  std::string jpeg = WriteCopyFile(root_.HostPath("C:\\Copies\\copy_t.cpx"), base, w, h);
  Pnm expected;
  ASSERT_TRUE(Judge("djpeg -ppm " + jpeg, &expected));

  UpDnSession s;
  MakeSession(s, 22, 61440, "C:\\Copies\\copy_t.cpx");
  s.copies = 2;
  s.pageHandler = UpDnColorCopyPrintHandler;
  ASSERT_EQ(UpDnColorCopyPrintHandler(s, kPageStart, 0), 0);
  std::string stream;
  VdiError r = 0;
  // The loop ends at state 6, at a negative result or after 1000 fills, and the two ASSERTs below
  // tell these endings apart.
  for (int fill = 0; fill < 1000 && s.parseState != 6 && r >= 0; ++fill) stream += Fill(s, &r);
  ASSERT_EQ(r, 0);
  ASSERT_EQ(s.parseState, 6);
  // The fill after state 6 still belongs to the job: it is the one that reports the last packet,
  // so it is taken before the channel's reset is added.
  stream += Fill(s, &r);
  // The engine's reset follows when it closes the channel.
  stream.append(kReset, 11);
  UpDnColorCopyPrintHandler(s, kPageEnd, 0);

  pclstream::Job job = pclstream::ReadJob(Bytes(stream.begin(), stream.end()));
  EXPECT_EQ(job.error, "");
  EXPECT_TRUE(job.started);
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.pen, 5) << "the black pen from the product INI: no device to ask";
  EXPECT_EQ(job.resets, 3u) << "job start, job end and the engine's reset";
  EXPECT_EQ(stream.substr(stream.size() - 11), std::string(kReset, 11));
  ASSERT_EQ(job.pages.size(), 2u) << "two copies of the page";
  for (const pclstream::Page& page : job.pages) {
    ASSERT_EQ(page.pixels, w);
    ASSERT_EQ(page.rows.size(), static_cast<std::size_t>(h));
    int worst = 0;
    long total = 0;
    for (int y = 0; y < h; ++y)
      for (int i = 0; i < w * 3; ++i) {
        // Both sides hold three samples a pixel. The expected samples lie in one run without
        // padding, so row y starts at y * 288 for a width of 96.
        int d = std::abs(page.rows[y][i] - expected.samples[static_cast<std::size_t>(y) * w * 3 + i]);
        worst = std::max(worst, d);
        total += d;
      }
    // Two JPEG decoders and two colour conversions: close, not equal.
    EXPECT_LE(worst, 8) << "the printed page against djpeg's decode of the copy";
    EXPECT_LE(total, w * h * 3) << "a mean difference above 1";
  }
  EXPECT_FALSE(RootFileExists("C:\\Copies\\copy_t.cpx")) << "the copy file goes with the job";
  std::remove((base + ".ppm").c_str());
  std::remove(jpeg.c_str());
}

TEST_F(ColorPrintTest, AFileThatIsNoCopyFileIsRefused) {
  WriteRootFile("C:\\Copies\\copy_t.cpx", "NotA copy file");
  UpDnSession s;
  MakeSession(s, 22, 61440, "C:\\Copies\\copy_t.cpx");
  EXPECT_EQ(UpDnColorCopyPrintHandler(s, kPageStart, 0), -1937);
  // The page end is called after a refused start too, so that whatever the start had already taken
  // is released.
  UpDnColorCopyPrintHandler(s, kPageEnd, 0);
}

// An image processor for the colour fax pages: the probe finds the traits
// the test sets, and the conversion hands out one piece of printer data per
// page at the end of its input. The conversion's steps are kept.
struct FaxPageProcessor {
  static FaxPageProcessor*& Current() {
    static FaxPageProcessor* current = nullptr;
    return current;
  }
  IpTraits traits{};
  // A copy of the steps, because the caller's array need not outlive the start call. The test
  // reads the scale and the printable height from it afterwards.
  std::vector<IpStep> conversion;
  bool emitted = false;
  IpClientData client{};
  ImageProcTable Table() {
    Current() = this;
    ImageProcTable t{};
    t.size = kIpTableSize;
    // Pipelines are told apart by shape: four steps are the page conversion (20), a first step of
    // X_THUMB is the thumbnail (21), and the rest are the probe (10). Each new conversion clears
    // `emitted`, so every page gets its own piece of data.
    t.ipStartPipeline = [](WORD count, const IpStep* steps, WORD, IpHandle* handle) -> WORD {
      FaxPageProcessor& p = *Current();
      if (count == 4) {
        p.conversion.assign(steps, steps + count);
        p.emitted = false;
      }
      *handle = count == 4 ? 20 : steps[0].code == X_THUMB ? 21 : 10;
      return kIpOk;
    };
    // While a conversion is given input it takes all of it and reports the header. The first call
    // without input writes the 8 bytes and reports the page end. With less than 8 bytes of room it
    // reports the end without them, so the session's buffer has to leave more than that.
    t.ipConvert = [](IpHandle handle, DWORD available, const BYTE* input, DWORD* used, DWORD* next, DWORD space,
                     BYTE* output, DWORD* produced, DWORD* position) -> WORD {
      FaxPageProcessor& p = *Current();
      *used = input ? available : 0;
      *next = 0;
      *produced = *position = 0;
      if (handle == 10 || (handle == 20 && input)) return kIpEventHeader;
      if (!p.emitted && output && space >= 8) {
        std::memcpy(output, "PAGEDATA", 8);
        *produced = 8;
        p.emitted = true;
      }
      return kIpEventEndPage | kIpEventDone;
    };
    t.ipEndPipeline = [](IpHandle) -> WORD { return kIpOk; };
    t.ipClientData = [](IpHandle, void** data) -> WORD {
      *data = &Current()->client;
      return kIpOk;
    };
    t.ipSetEventMask = [](IpHandle, WORD) -> WORD { return kIpOk; };
    t.ipSetInputTraits = [](IpHandle, const IpTraits*) -> WORD { return kIpOk; };
    t.ipReadTraits = [](IpHandle, IpTraits* in, IpTraits* out) -> WORD {
      if (in) *in = Current()->traits;
      if (out) *out = Current()->traits;
      return kIpOk;
    };
    t.ipSetResolution = [](IpHandle, LONG, LONG) -> WORD { return kIpOk; };
    return t;
  }
};

TEST_F(ColorPrintTest, AFaxPageIsFittedToThePaperAndFramedByTheJob) {
  // Letter paper with quarter-inch margins at 300 dpi: 2400 x 3150 printable.
  WriteProductIni(std::string(kModuleNames) + kColorModules +
                  "[Product Baselines]\nMargin2=600 600 600 600 20400 26400 300\n");
  WriteRootFile("C:\\ColorFax\\CL4PG001.jpg", "not read by the test's processor");
  struct Case {
    const char* what;
    LONG rows;
    DWORD scale, printable;
  } cases[] = {
      {"200 dpi on 300 is enlarged by 1.5", 2000, 0x01800000, 0},
      {"a page below half the height is printed at half size and cut", 9000, 0x00800000, 3150},
  };
  for (const Case& c : cases) {
    FaxPageProcessor fake;
    // 1600 pixels at 200 dpi are 8 inches, the full printable width, so the two cases differ in
    // the number of rows alone.
    fake.traits = {1600, 24, 3, 200 << 16, 200 << 16, c.rows, 0, 1};
    ImageProcTable table = fake.Table();
    SetImageProcessorForTest(&table);
    UpDnSession s;
    MakeSession(s, 23, 4096, "C:\\ColorFax");
    s.pageHandler = UpDnColorFaxPrintHandler;
    ASSERT_EQ(UpDnColorFaxPrintHandler(s, kPageStart, 0), 0) << c.what;
    std::string stream;
    VdiError r = 0;
    // Ten fills are ample for 18 bytes in a buffer of 4096; the limit only stops a handler that
    // makes no progress.
    for (int fill = 0; fill < 10 && s.parseState != 6 && r >= 0; ++fill) stream += Fill(s, &r);
    EXPECT_EQ(r, 0) << c.what;
    EXPECT_EQ(stream, "JSTARTPAGEDATAJEND") << c.what;
    ASSERT_EQ(fake.conversion.size(), 4u) << c.what;
    EXPECT_EQ(fake.conversion[0].code, DWORD{X_JPG_DECODE});
    EXPECT_EQ(fake.conversion[1].code, DWORD{X_SCALE});
    // The scale has 24 fraction bits: 0x01800000 is 1.5 and 0x00800000 is 0.5. In the first case
    // 2000 rows become 3000, which fit in 3150, so no row limit is passed (0). In the second 9000
    // rows become 4500, and the limit of 3150 cuts the page.
    EXPECT_EQ(fake.conversion[1].params[0], c.scale) << c.what;
    EXPECT_EQ(fake.conversion[1].params[1], c.scale) << c.what;
    EXPECT_EQ(fake.conversion[2].params[0], 2u) << "JFIF YCbCr to sRGB";
    EXPECT_EQ(fake.conversion[3].xform, PclTransform()) << "the last step is the printer-language transform";
    const DWORD expected[4] = {0, 1, 1, c.printable};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fake.conversion[3].params[i], expected[i]) << c.what << " parameter " << i;
    UpDnColorFaxPrintHandler(s, kPageEnd, 0);
    // The table is local to this pass of the loop, so the fixture's own is put back before it goes
    // out of scope.
    SetImageProcessorForTest(&processor_table_);
  }
}

// Each pipeline keeps the table of the processor that opened it.
TEST_F(ColorPrintTest, APipelineStaysWithTheProcessorThatOpenedIt) {
  RecordingProcessor colour;
  colour.start_answer = kIpOk;
  ImageProcTable colour_table = colour.Table();
  // The recording tables both answer handle 7: give the colour one its own.
  colour_table.ipStartPipeline = [](WORD, const IpStep*, WORD, IpHandle* handle) -> WORD {
    *handle = 0x80000007;
    return kIpOk;
  };
  RecordingProcessor::Current() = &processor_;
  SetColorCopyProcessorForTest(&colour_table);
  ASSERT_EQ(LoadImageProcessor(), 0);
  ASSERT_EQ(LoadColorCopyProcessor(), 0);
  // The second load makes the count 2, which is why the first unload below must leave the
  // processor in place.
  EXPECT_EQ(LoadColorCopyProcessor(), 0) << "counted";

  UpDnSession fax, copy;
  // A session that names a processor opens its pipelines there. The fax session leaves the field
  // alone and gets the image processor.
  copy.processor = ColorCopyProcessor();
  IpStepList steps = {IpStep{}};
  IpHandle fax_pipe = 0, copy_pipe = 0;
  ASSERT_EQ(OpenIP("Fax Receive", &steps, &fax_pipe, &fax, nullptr), 0);
  ASSERT_EQ(OpenIP("Copy Download", &steps, &copy_pipe, &copy, nullptr), 0);
  EXPECT_EQ(PipelineProcessor(fax_pipe), ImageProcessor());
  EXPECT_EQ(PipelineProcessor(copy_pipe), ColorCopyProcessor());

  UnloadColorCopyProcessor();
  EXPECT_NE(ColorCopyProcessor(), nullptr) << "one load still holds it";
  UnloadColorCopyProcessor();
  EXPECT_EQ(ColorCopyProcessor(), nullptr);
  EXPECT_EQ(PipelineProcessor(copy_pipe), nullptr) << "its pipelines reach nothing once it is gone";
  IpConvertCall call;
  // A call on a handle whose processor is gone has to fail without reaching the old table, while
  // the fax pipeline goes on converting.
  EXPECT_FALSE(IpConvert(copy_pipe, call));
  EXPECT_EQ(PipelineProcessor(fax_pipe), ImageProcessor()) << "the fax pipeline keeps the image processor";
  EXPECT_TRUE(IpConvert(fax_pipe, call));
  CloseIP(&fax_pipe);
  CloseIP(&copy_pipe);

  // A handle the other module already has open is refused.
  IpHandle a = 0, b = 0;
  UpDnSession other;
  // A copy of the table at another address counts as another processor, yet it hands out the same
  // handle. The handle is what finds a pipeline's processor, so two owners of one value could not
  // be told apart and the second open is refused.
  ImageProcTable same_handle = processor_table_;
  other.processor = &same_handle;
  ASSERT_EQ(OpenIP("Fax Receive", &steps, &a, &fax, nullptr), 0);
  EXPECT_EQ(OpenIP("Copy Download", &steps, &b, &other, nullptr), -1924);
  CloseIP(&a);
}

TEST_F(ColorPrintTest, LoadsFailWithoutTheModuleAndStillCount) {
  SetPclProcessorForTest(nullptr, nullptr);
  WriteProductIni(kModuleNames);  // no "ColorPCL" key
  EXPECT_EQ(LoadPCLProcessor(), -1924);
  EXPECT_EQ(LoadPCLProcessor(), -1924);
  // A failed load is counted like a good one, so a caller can pair each load with one unload
  // without looking at the result.
  EXPECT_EQ(PclProcessorLoadCount(), 2);
  EXPECT_EQ(LoadColorCopyProcessor(), -1924);
  EXPECT_EQ(ColorCopyProcessor(), nullptr);
}

}  // namespace
}  // namespace devgate::test

namespace devgate::test {
namespace {

// The real "ColorPCL" module, loaded by its key as the handlers load it.
class ColorModuleTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    WriteProductIni(std::string(kModuleNames) + kColorModules);
  }
  void TearDown() override {
    while (PclProcessorLoadCount() > 0) UnloadPCLProcessor();
    while (ColorCopyProcessorLoadCount() > 0) UnloadColorCopyProcessor();
    ConvertTest::TearDown();
  }
};

// Runs `rows` of `traits` through a one-step pipeline of `table` whose step
// is the printer-language transform; the stream it makes.
Bytes PrintRows(const ImageProcTable& table, const IpTraits& traits, const Bytes& rows, DWORD max_rows, IpHandle* opened,
                DWORD input_space = kCpInputSrgb) {
  IpStep step{};
  step.xform = PclTransform();
  step.params[kCpParamPen] = 1;
  step.params[kCpParamMaxRows] = max_rows;
  step.params[kCpParamInputSpace] = input_space;
  IpHandle handle = 0;
  // A failed start gives an empty stream and leaves `opened` as it was.
  if (table.ipStartPipeline(1, &step, kIpClientDataSize, &handle) != kIpOk) return {};
  if (opened) *opened = handle;
  table.ipSetInputTraits(handle, &traits);
  Bytes out(1 << 16), stream;
  DWORD used = 0, next = 0, produced = 0, position = 0;
  // The whole input is offered in this one call and `used` is not looked at, so callers pass only
  // small pages that are taken at once.
  WORD events = table.ipConvert(handle, static_cast<DWORD>(rows.size()), rows.data(), &used, &next,
                                static_cast<DWORD>(out.size()), out.data(), &produced, &position);
  stream.insert(stream.end(), out.begin(), out.begin() + produced);
  // Calls without input draw out what the pipeline still holds until it reports done. The limit of
  // 8 ends the loop if that event never comes.
  for (int i = 0; i < 8 && !(events & kIpEventDone); ++i) {
    events = table.ipConvert(handle, 0, nullptr, &used, &next, static_cast<DWORD>(out.size()), out.data(), &produced,
                             &position);
    stream.insert(stream.end(), out.begin(), out.begin() + produced);
  }
  // The pipeline is closed before the return, so the handle passed back through `opened` is good
  // for looking at its value but not for further calls.
  table.ipEndPipeline(handle);
  return stream;
}

// Prints the same three grey rows of seven pixels through both processors, to show that the
// transform does not depend on which one runs it. A row limit of 0 means no limit, and a limit of
// 2 drops the third row.
TEST_F(ColorModuleTest, TheTransformPrintsRowsThroughEitherProcessor) {
  ASSERT_EQ(LoadImageProcessor(), 0);
  ASSERT_EQ(LoadPCLProcessor(), 0);
  ASSERT_EQ(LoadColorCopyProcessor(), 0);
  const CpJobTable* jobs = PclJobTable();
  ASSERT_NE(jobs, nullptr);
  EXPECT_EQ(jobs->entry1, nullptr);
  BYTE start[128];
  EXPECT_GT(jobs->jobStart(start, sizeof start, 1), 0);
  EXPECT_EQ(jobs->jobEnd(start, 10, 1), -1) << "a job end without room writes nothing";

  const IpTraits grey = {7, 8, 1, 300 << 16, 300 << 16, 3, 0, 1};
  Bytes rows = {0, 40, 80, 120, 160, 200, 240, 1, 2, 3, 4, 5, 6, 7, 9, 9, 9, 9, 9, 9, 9};
  struct Case {
    const char* what;
    const ImageProcTable* table;
    DWORD max_rows;
    std::size_t printed;
  } cases[] = {
      {"the image processor", ImageProcessor(), 0, 3},
      {"the colour copy processor", ColorCopyProcessor(), 0, 3},
      {"rows past the printable height are dropped", ImageProcessor(), 2, 2},
  };
  for (const Case& c : cases) {
    IpHandle handle = 0;
    pclstream::Job job = pclstream::ReadJob(PrintRows(*c.table, grey, rows, c.max_rows, &handle));
    EXPECT_EQ(job.error, "") << c.what;
    ASSERT_EQ(job.pages.size(), 1u) << c.what;
    EXPECT_EQ(job.pages[0].dpi, 300) << c.what;
    ASSERT_EQ(job.pages[0].rows.size(), c.printed) << c.what;
    // Only the middle sample of each pixel is compared: for pixel 2 of row 0 that is printed
    // sample 7, which must be the grey value 80.
    for (std::size_t y = 0; y < c.printed; ++y)
      for (int x = 0; x < 7; ++x)
        EXPECT_EQ(job.pages[0].rows[y][3 * x + 1], rows[y * 7 + x]) << c.what << ": grey becomes R = G = B";
    if (c.table == ColorCopyProcessor()) {
      // The colour copy processor's handles have the top bit set, which keeps them apart from the
      // image processor's.
      EXPECT_NE(handle & 0x80000000u, 0u) << "the colour copy processor's own handle";
    }
  }
}

// A colour fax's rows in T.42 CIELAB print as sRGB: its neutral white and
// black (the fax lists' values), and colours whose sRGB is known (sRGB red
// is L* 54.29, a* 80.81, b* 69.89 under D50; a mid grey stays neutral).
TEST_F(ColorModuleTest, TheTransformPrintsAColourFaxsT42RowsAsRgb) {
  ASSERT_EQ(LoadImageProcessor(), 0);
  ASSERT_EQ(LoadPCLProcessor(), 0);
  struct Case {
    const char* what;
    Bytes lab, rgb;
  } cases[] = {
      {"neutral white", {255, 128, 96}, {255, 255, 255}},
      {"neutral black", {0, 128, 96}, {0, 0, 0}},
      {"sRGB red", {138, 249, 185}, {255, 0, 0}},
      {"L* 50 neutral is sRGB 119", {128, 128, 96}, {119, 119, 119}},
  };
  for (const Case& c : cases) {
    const IpTraits traits = {2, 24, 3, 300 << 16, 300 << 16, 1, 0, 1};
    // The row is the same pixel twice, so sample i is compared with rgb[i % 3].
    Bytes row = c.lab;
    row.insert(row.end(), c.lab.begin(), c.lab.end());
    pclstream::Job job = pclstream::ReadJob(PrintRows(*ImageProcessor(), traits, row, 0, nullptr, kCpInputT42Lab));
    ASSERT_EQ(job.error, "") << c.what;
    ASSERT_EQ(job.pages.size(), 1u) << c.what;
    ASSERT_EQ(job.pages[0].rows.size(), 1u) << c.what;
    for (int i = 0; i < 6; ++i)
      EXPECT_NEAR(job.pages[0].rows[0][i], c.rgb[i % 3], 2) << c.what << " sample " << i;
  }
  // The last row of a page cut short is completed with white.
  const IpTraits traits = {2, 24, 3, 300 << 16, 300 << 16, 1, 0, 1};
  // Three bytes are half of a row of two pixels at 24 bits. The black pixel must print, and the
  // missing one has to come out as white paper and not as zero bytes, which would be a colour.
  pclstream::Job job = pclstream::ReadJob(PrintRows(*ImageProcessor(), traits, {0, 128, 96}, 0, nullptr, kCpInputT42Lab));
  ASSERT_EQ(job.pages.size(), 1u);
  ASSERT_EQ(job.pages[0].rows.size(), 1u);
  EXPECT_EQ(job.pages[0].rows[0], (Bytes{0, 0, 0, 255, 255, 255}));
}

}  // namespace
}  // namespace devgate::test
