// The source as a TWAIN application in another process finds it: through
// the redirector "twainshim.ds" (the only source where the manager looks),
// whose product INI identity names scanport's DS_Entry. twainscan scans a
// colour page and a text page from the simulated device by memory transfer,
// and the same page again natively (the device plays the file twice); the
// rows of both agree as ImageMagick reads them, and the redirector's trace
// shows the triplets it forwarded.
#include "scan/scanport/tests/twain_fixture.h"

namespace scanport::test {
namespace {

constexpr const char* kRedirectedName = "Lumaro Redirected 5300";

class TwainRedirectorTest : public TwainTest {
 protected:
  void SetUp() override {
    TwainTest::SetUp();
    // The redirector in place of the direct link to the library.
    std::filesystem::path folder = root_.HostPath("C:\\WINDOWS\\TWAIN_32\\Lumaro");
    std::filesystem::remove(folder / "scanport.ds");
    std::filesystem::create_symlink(root_.ProgramDirectory() + "/twainshim.ds", folder / "twainshim.ds");
    std::ofstream(folder / "twa000.ind") << "[Indirection]\r\nDirectory=C:\\Program Files\\Lumaro\r\n";
    const std::pair<const char*, const char*> identity[] = {
        {"DataSource", "scanport.dll"},  {"DSEntryPoint", "DS_Entry"},  {"VersionMajorNum", "1"},
        {"VersionMinorNum", "0"},        {"VersionLanguage", "13"},     {"VersionCountry", "1"},
        {"VersionInfo", "1.0"},          {"ProtocolMajor", "1"},        {"ProtocolMinor", "7"},
        {"Manufacturer", "Lumaro"},      {"ProductFamily", "Lumaro"},   {"ProductName", kRedirectedName},
        {"SupportedGroups", "3"},        {"LogFileName", "C:\\TWAINSHIM.LOG"}};
    for (const auto& [key, value] : identity)
      WritePrivateProfileString("TWAIN Identity", key, value, devgate::test::kProdInfo);
  }
  // twainscan in a process of its own; its exit code. Leak checks are off
  // there: the scanning library leaves a few blocks of its attach behind when
  // a program frees it, through the redirector or the direct link alike.
  int Twainscan(const std::string& arguments) {
    std::string out = lumaro::test::ShellOutput("ASAN_OPTIONS=detect_leaks=0 '" + root_.ProgramDirectory() + "/twainscan.exe' --source '" +
                                                kRedirectedName + "' " + arguments + " 2>&1; echo \"rc=$?\"");
    std::size_t rc = out.rfind("rc=");
    EXPECT_NE(rc, std::string::npos);
    EXPECT_NE(out.find(": TWRC_XFERDONE"), std::string::npos) << arguments << ": " << out;
    return rc == std::string::npos ? -1 : std::atoi(out.c_str() + rc + 3);
  }
  std::string Judge(const std::string& command) { return lumaro::test::ShellOutput(command + " 2>&1"); }
};

TEST_F(TwainRedirectorTest, AnApplicationScansThroughTheRedirector) {
  struct Case {
    const char* what;
    std::string page;
    const char* options;
  } cases[] = {
      {"a colour page", MakePhotoPage("redirected"), "--pixel rgb --dpi 150"},
      {"a text page", MakeTextPage("redirected", 600), "--pixel bw --dpi 300"},
  };
  for (const Case& c : cases) {
    std::string memory = Host("C:\\scan\\memory.png"), native = Host("C:\\scan\\native.bmp");
    for (const std::string& mech : {std::string("memory"), std::string("native")}) {
      Script("scan clear");
      Script("scan page " + c.page);
      SetObject("ADFState", 2);
      std::string out = mech == "memory" ? memory : native;
      ASSERT_EQ(Twainscan(std::string(c.options) + " --mech " + mech + " --out '" + out + "'"), 0) << c.what << mech;
    }
    EXPECT_EQ(Judge("identify -format '%w' '" + memory + "'"), Judge("identify -format '%w' '" + native + "'"))
        << c.what;
    EXPECT_EQ(Judge("compare -metric AE '" + memory + "' '" + native + "' null:"), "0") << c.what;
  }
  std::ifstream in(Host("C:\\TWAINSHIM.LOG"));
  std::string log((std::istreambuf_iterator<char>(in)), {});
  for (const char* line : {"DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, TWRC_SUCCESS", "DG_IMAGE, DAT_IMAGEINFO, MSG_GET, TWRC_SUCCESS",
                           "DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, TWRC_XFERDONE",
                           "DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, TWRC_XFERDONE",
                           "DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, TWRC_SUCCESS"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace scanport::test
