// Fax Memory against the simulated device: a session of its own that holds
// the device's Fax Receive session while it fetches the pages, and the raw
// received data kept beside the pages when the debug setting
// "bSaveFaxRawData" asks for it (read when the library starts).
#include <cstring>

#include "devgate/tests/fax_jpeg_fixture.h"
#include "platform/device/sim_control.h"

namespace devgate::test {
namespace {

constexpr int kWidth = 1728, kRows = 120;
constexpr WORD kFaxReceive = 0, kFaxMemory = 14;
constexpr WORD kStateReady = 1, kStateHeld = 8;

WORD SessionState(HWND session) {
  WORD state = 0, ended = 0;
  EXPECT_EQ(vdiUpDnGetState(session, &state, &ended), 0);
  return state;
}

class FaxMemoryTest : public FaxDeviceTest {
 protected:
  // A page coded by pbmtog3, its bytes as the device keeps them.
  std::string MhPage(const std::string& name) {
    std::string pbm = Host("C:\\fax\\" + name + ".pbm"), mh = Host("C:\\fax\\" + name + ".mh");
    WritePbm(pbm, TestPage(kWidth, kRows));
    EXPECT_EQ(std::system(("pbmtog3 " + pbm + " > " + mh + " 2>/dev/null").c_str()), 0);
    return mh;
  }
  // A grey page of cjpeg in the device's compact stream, cut to `keep`
  // bytes when `keep` is not 0.
  std::string CompactGreyPage(const std::string& name, std::size_t keep = 0) {
    std::string pgm = Host("C:\\fax\\" + name + ".pgm"), jpg = Host("C:\\fax\\" + name + ".jfif");
    WritePnm(pgm, RampPage(640, 160, 1));
    EXPECT_EQ(std::system(("cjpeg -quality 50 -baseline " + pgm + " > " + jpg).c_str()), 0);
    std::vector<std::uint8_t> page = JfifToCompact(ReadBytes(jpg), 200, 200);
    EXPECT_FALSE(page.empty());
    if (keep) page.resize(keep);
    std::string out = Host("C:\\fax\\" + name + ".jpg");
    WriteBytes(out, page);
    return out;
  }
  void AddPage(int coding, int bits, int pixels, int rows, const std::string& file) {
    Script("fax receive " + std::to_string(coding) + " " + std::to_string(bits) + " " + std::to_string(pixels) + " " +
           std::to_string(rows) + " 200 200 " + file);
  }
};

TEST_F(FaxMemoryTest, AFaxMemorySessionHoldsTheReceiveSessionWhileItFetchesThePages) {
  AddPage(2, 1, kWidth, kRows, MhPage("page"));
  HWND receive = Receive(kFaxReceive, "C:\\fax\\in");
  HWND memory = Receive(kFaxMemory, "C:\\fax\\memory");
  EXPECT_EQ(SessionState(receive), kStateReady);
  ASSERT_EQ(vdiUpDnTrigger(memory), 0);
  EXPECT_EQ(SessionState(receive), kStateHeld) << "held from the memory session's trigger";
  bool held_throughout = true;
  bool ended = lumaro::user::PumpMessagesUntil(
      [&] {
        if (sink_.Count(UDN_END_OF_DATA) > 0) return true;
        // Until the memory job is back at ready, the device's end of it.
        if (SessionState(memory) != kStateReady)
          held_throughout = held_throughout && SessionState(receive) == kStateHeld;
        return false;
      },
      30000);
  ASSERT_TRUE(ended);
  EXPECT_EQ(sink_.Last(UDN_END_OF_DATA), 0);
  EXPECT_TRUE(held_throughout) << "held while the pages came";
  EXPECT_TRUE(RootFileExists("C:\\fax\\memory\\CL4PG001.pcx")) << "the memory session's page";
  EXPECT_FALSE(RootFileExists("C:\\fax\\in\\CL4PG001.pcx")) << "nothing for the held session";
  vdiUpDnDestroy(memory);
  // The device's answer to the memory job's end gave the receive session
  // back its ready state; it takes the next fax.
  EXPECT_EQ(SessionState(receive), kStateReady);
  sink_.Clear();
  EXPECT_EQ(Run(receive), 0) << "the receive session runs again";
  EXPECT_TRUE(RootFileExists("C:\\fax\\in\\CL4PG001.pcx"));
  vdiUpDnDestroy(receive);
}

// The debug settings are read when the library starts: the product INI has
// the setting before the fixture starts it.
class FaxRawDataTest : public FaxMemoryTest {
 protected:
  std::string ProductSections() override { return "[Debug]\nbSaveFaxRawData=1\n"; }
};

TEST_F(FaxRawDataTest, TheRawDataHoldsExactlyTheBytesReceivedAndStaysOnlyWhenTheLastPageFailed) {
  struct Case {
    const char* what;
    WORD type;
    bool two_pages;  // a second page, cut short, that fails to convert
    bool reversed;   // JPEG bytes reversed on the wire
    bool first_jpeg; // page 1 is a grey compact JPEG page, else MH
    LPARAM result;   // a page that fails fails the transfer: Fax Memory with the converter's code, Fax Receive -1924
  } cases[] = {
      {"Fax Memory, every page converts: no raw data left", kFaxMemory, false, false, false, 0},
      {"Fax Memory, the last page fails: both pages' raw data, MH and JPEG", kFaxMemory, true, false, false, -1920},
      {"Fax Receive, reversed JPEG: the raw data as it came, the page put in order", kFaxReceive, true, true, true,
       -1924},
  };
  // The cut page once hung the session: its processor kept reporting the
  // data error at the flush, and the flush kept asking.
  std::string mh = MhPage("page"), good = CompactGreyPage("good"), cut = CompactGreyPage("cut", 600);
  for (const Case& c : cases) {
    std::filesystem::remove_all(Host("C:\\fax\\in"));
    Script("fax clear");
    if (c.reversed) Script("fax reversed");
    WriteIni(c.reversed ? "[Debug]\nRevClrFaxBytes=1\n" : "");
    std::string first = c.first_jpeg ? good : mh;
    if (c.first_jpeg) AddPage(7, 8, 640, 160, first);
    else AddPage(2, 1, kWidth, kRows, first);
    if (c.two_pages) AddPage(7, 8, 640, 160, cut);
    sink_.Clear();
    HWND session = Receive(c.type);
    EXPECT_EQ(Run(session), c.result) << c.what;
    const char* raw1 = c.first_jpeg ? "C:\\fax\\in\\CL6PG001.jpg" : "C:\\fax\\in\\CL6PG001.mh";
    EXPECT_TRUE(RootFileExists(c.first_jpeg ? "C:\\fax\\in\\CL4PG001.jpg" : "C:\\fax\\in\\CL4PG001.pcx")) << c.what;
    if (!c.two_pages) {
      EXPECT_FALSE(RootFileExists(raw1)) << c.what;
      vdiUpDnDestroy(session);
      continue;
    }
    auto on_wire = [&](const std::string& file) {
      std::vector<std::uint8_t> bytes = ReadBytes(file);
      bool jpeg = file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
      return jpeg && c.reversed ? ReverseEveryByte(bytes) : bytes;
    };
    EXPECT_EQ(ReadBytes(Host(raw1)), on_wire(first)) << c.what;
    EXPECT_EQ(ReadBytes(Host("C:\\fax\\in\\CL6PG002.jpg")), on_wire(cut)) << c.what;
    if (c.first_jpeg) {
      std::string readable = Host("C:\\fax\\kept.jpg");
      WriteBytes(readable, AsJfif(ReadBytes(Host("C:\\fax\\in\\CL4PG001.jpg"))));
      Picture got = Djpeg(readable);
      EXPECT_EQ(got.width, 640) << c.what << ": page 1 converted from its bits in order";
      EXPECT_EQ(got.height, 160) << c.what;
    }
    vdiUpDnDestroy(session);
  }
}

}  // namespace
}  // namespace devgate::test
