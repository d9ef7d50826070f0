// Color Fax Print's converted-output log: the printer-language bytes of a
// page go to the log while it is open, exactly as they were sent.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "devgate/page/imgp_color.h"
#include "devgate/page/page_color.h"
#include "devgate/page/page_convert.h"
#include "devgate/tests/convert_fixture.h"

namespace devgate::test {
namespace {

// Feeds Color Fax Print one page of 45 known bytes through a 32-byte buffer and checks which of
// them reach the output log. PiecewisePage plays the image processor, while JobStart and JobEnd
// supply the frame around the page. The test starts the page, takes a first fill, opens the log,
// takes fills until the job is over and then ends the page, which closes the log. The log must be
// read after that page end.
constexpr char kPage[] = "page-bytes-of-the-printer-language-0123456789";
constexpr DWORD kPageSize = sizeof kPage - 1;

// A processor whose page conversion hands out kPage in as many pieces as
// the room asks; the probe and the thumbnail take their input and say
// nothing more.
struct PiecewisePage {
  // The table's entries are lambdas without captures, as plain function pointers require, so they
  // reach their object through this static. Table() sets it, and the object must outlive the calls
  // made through the table.
  static PiecewisePage*& Current() {
    static PiecewisePage* current = nullptr;
    return current;
  }
  // Bytes of kPage given out so far. Starting a pipeline does not reset it, so one object serves
  // one page.
  DWORD handed = 0;
  IpClientData client{};
  ImageProcTable Table() {
    Current() = this;
    ImageProcTable t{};
    t.size = kIpTableSize;
    t.ipStartPipeline = [](WORD count, const IpStep* steps, WORD, IpHandle* handle) -> WORD {
      *handle = count == 4 ? 20 : steps[0].code == X_THUMB ? 21 : 10;
      return kIpOk;
    };
    // The probe (handle 10) and a conversion call without an output buffer get the header event. A
    // conversion call with one gets the next piece, and the thumbnail (21) has its input taken and
    // returns no event.
    t.ipConvert = [](IpHandle handle, DWORD available, const BYTE* input, DWORD* used, DWORD* next, DWORD space,
                     BYTE* output, DWORD* produced, DWORD* position) -> WORD {
      PiecewisePage& p = *Current();
      *used = input ? available : 0;
      *next = 0;
      *produced = *position = 0;
      if (handle == 10 || (handle == 20 && !output)) return kIpEventHeader;
      if (handle != 20 || !output) return 0;
      // The piece is cut to the room left. After the 6 bytes of the job start, 26 of the 32 bytes
      // are free, so the first piece is 26 bytes and the second the remaining 19, which also
      // raises the page end and done events.
      DWORD n = std::min(space, kPageSize - p.handed);
      std::memcpy(output, kPage + p.handed, n);
      *produced = n;
      p.handed += n;
      return p.handed == kPageSize ? kIpEventEndPage | kIpEventDone : 0;
    };
    t.ipEndPipeline = [](IpHandle) -> WORD { return kIpOk; };
    t.ipClientData = [](IpHandle, void** data) -> WORD {
      *data = &Current()->client;
      return kIpOk;
    };
    t.ipSetEventMask = [](IpHandle, WORD) -> WORD { return kIpOk; };
    t.ipSetInputTraits = [](IpHandle, const IpTraits*) -> WORD { return kIpOk; };
    t.ipReadTraits = [](IpHandle, IpTraits* in, IpTraits* out) -> WORD {
      const IpTraits page = {300, 24, 3, 300 << 16, 300 << 16, 200, 0, 1};
      if (in) *in = page;
      if (out) *out = page;
      return kIpOk;
    };
    t.ipSetResolution = [](IpHandle, LONG, LONG) -> WORD { return kIpOk; };
    return t;
  }
};

// Answers -1 and writes nothing when the room is too small, otherwise the number of bytes written;
// no terminating zero is added.
LONG JobStart(BYTE* out, LONG space, LONG) {
  if (space < 6) return -1;
  std::memcpy(out, "JSTART", 6);
  return 6;
}
LONG JobEnd(BYTE* out, LONG space, LONG) {
  if (space < 4) return -1;
  std::memcpy(out, "JEND", 4);
  return 4;
}

class ColorFaxPrintLogTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    WriteProductIni(std::string(kModuleNames) + "ColorPCL=cpcl:1,dll,C:\\Program Files\\Lumaro\n" +
                    "[Product Baselines]\nMargin2=600 600 600 600 20400 26400 300\n");
    table_ = page_.Table();
    SetImageProcessorForTest(&table_);
    jobs_.size = kCpJobTableSize;
    jobs_.jobStart = JobStart;
    jobs_.jobEnd = JobEnd;
    SetPclProcessorForTest(&transform_, &jobs_);
    WriteRootFile("C:\\ColorFax\\CL4PG001.jpg", "not read by the test's processor");
  }
  // The loads are counted, so they are undone until the count is 0, and only then are the test's
  // tables withdrawn.
  void TearDown() override {
    while (PclProcessorLoadCount() > 0) UnloadPCLProcessor();
    SetPclProcessorForTest(nullptr, nullptr);
    ConvertTest::TearDown();
  }
  // Plays the consumer of the buffer: it takes the pending bytes and sets pending to 0, as if they
  // had been sent.
  std::string Fill(UpDnSession& s) {
    EXPECT_EQ(UpDnColorFaxPrintHandler(s, kPageDataOut, 0), 0);
    std::string sent(reinterpret_cast<const char*>(s.buf.data()), s.pending);
    s.pending = 0;
    return sent;
  }
  PiecewisePage page_;
  ImageProcTable table_{};
  IpXformTable transform_{};
  CpJobTable jobs_{};
};

TEST_F(ColorFaxPrintLogTest, ThePagesBytesGoToTheOutputLogWhileItIsOpen) {
  constexpr DWORD kBuffer = 32;
  UpDnSession s;
  s.type = 23;
  s.bufSize = kBuffer;
  s.buf.assign(kBuffer, 0);
  std::strcpy(s.download.path, "C:\\ColorFax");
  s.pageHandler = UpDnColorFaxPrintHandler;
  ASSERT_EQ(UpDnColorFaxPrintHandler(s, kPageStart, 0), 0);
  // The job start and the page's first piece; the log opens after them.
  std::string first = Fill(s);
  ASSERT_EQ(first, "JSTART" + std::string(kPage, kBuffer - 6));
  ASSERT_TRUE(OpenConversionLog(s.conv.outputLog, "C:\\ColorFax\\out.log"));
  std::string rest;
  // State 6 means that the job end is written. The limit of 8 fills keeps a handler that never
  // gets there from hanging the test.
  for (int fill = 0; fill < 8 && s.parseState != 6; ++fill) rest += Fill(s);
  EXPECT_EQ(rest, std::string(kPage + kBuffer - 6) + "JEND");
  // The page end closes the log; its file keeps what was appended.
  UpDnColorFaxPrintHandler(s, kPageEnd, 0);
  EXPECT_EQ(s.conv.outputLog, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadRootFile("C:\\ColorFax\\out.log"), std::string(kPage + kBuffer - 6))
      << "the page's bytes sent while the log was open, and nothing of the job's frame";
}

}  // namespace
}  // namespace devgate::test
