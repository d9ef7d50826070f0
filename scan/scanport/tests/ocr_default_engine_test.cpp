// The default engine end to end: an OCR scan from the feeder handed to the
// stand-in OCR program over DDE, its document opened through the device
// manager program's command request.
#include "scan/scanport/tests/ocr_fixture.h"

namespace scanport::test {
namespace {

// Hands finished OCR scans to the OCR program over DDE and checks every side of the exchange.
// ScanForOcr leaves the page files, StartOcrProgram waits until the program serves, and ScnDoOcr
// then sends the commands and asks the manager window to open the document. The program's log
// shows the commands in order, launch_ keeps the open requests and boxes_ the message boxes shown.
// The logs, requests, boxes and documents outlast a single call, so tests that loop over cases
// clear those they judge.
class OcrDefaultEngineTest : public OcrTest {
 protected:
  std::string ImagePath(int n) { return std::string(kImageDir) + "\\qxlm" + std::to_string(n) + ".tif"; }
  std::string Output(const char* name) { return std::string(kDocumentDir) + "\\" + name; }
  // The settings sent once per session, after the first page's output and ending with the first
  // [SCAN]. Later pages send just their input, an APPEND output and [SCAN].
  std::string Fixed() {
    return "[VIEWAFTERSCAN](OFF)\n[PAGEANALYSIS](ON)\n[INTERLEARN](OFF)\n[DISABLEWNGNOWINDOW](ON)\n"
           "[STATUSFILELOG](c:\\ocr.log)\n[SCAN]\n";
  }
  // The command request's record, decoded field by field by Python's struct.
  std::string DecodedRequest() {
    // A request is an 8-byte header and a 904-byte record, 912 bytes in all. A wrong count or size
    // comes back as a text, so the caller's comparison fails with a readable reason.
    if (launch_.requests.size() != 1 || launch_.requests[0].size() != 8 + 904) return "no single request";
    std::string path = root_.path() + "/request.bin";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(launch_.requests[0].data() + 8), 904);
    // The four texts of 50, 280, 280 and 280 bytes fill the record up to offset 890. Three 16-bit
    // and two 32-bit numbers follow without padding: 890 + 6 + 8 = 904.
    return lumaro::test::ShellOutput(
        "python3 -c \"import struct,sys; d=open('" + path +
        "','rb').read(); t=lambda a,n: d[a:a+n].split(b'\\0')[0].decode(); "
        "print(t(0,50), t(50,280), t(330,280), t(610,280), *struct.unpack_from('<HHHII', d, 890), sep='|')\"");
  }
};

// The first page opens the document with NEW and the second adds to it with APPEND, so both texts
// end up in one file in page order.
TEST_F(OcrDefaultEngineTest, TwoPagesGoThroughTheScriptAndTheDocumentIsOpened) {
  ScanClientHandle client = ScanForOcr(2);
  StartOcrProgram();
  EXPECT_EQ(ScnDoOcr(client, parent_), kScnOk);
  EXPECT_EQ(OcrLog("ocrdde.log"), "[MINIMIZE]\n[INPUT](" + ImagePath(1) + ")\n[LANGUAGE_OCR](1)\n[FMTTEXT](28,1,0)\n"
                                      "[OUTPUT](" + Output("ocr1.rtf") + ",NEW)\n" + Fixed() +
                                      "[INPUT](" + ImagePath(2) + ")\n[OUTPUT](" + Output("ocr1.rtf") + ",APPEND)\n"
                                      "[SCAN]\n[ENDAPPLICATION]\n");
  std::ifstream document(Host(Output("ocr1.rtf")));
  std::stringstream text;
  text << document.rdbuf();
  EXPECT_EQ(text.str(), "Recognised text of " + ImagePath(1) + "\r\nRecognised text of " + ImagePath(2) + "\r\n");
  // The record's last two numbers are the window and the message for the launch reply. The window
  // must be the library's own hidden one; 1039 is WM_USER + 15.
  HWND hidden = FindWindow("ScanAPIWnd", nullptr);
  EXPECT_EQ(DecodedRequest(), std::string("open|ocr1.rtf||") + kDocumentDir + "|1|1|30|" +
                                  std::to_string(hidden.Value()) + "|1039\n");
  EXPECT_TRUE(boxes_.empty()) << "a launch result above 32 shows no box";
  EXPECT_EQ(Launches("WinExec").size(), 1u) << "only the test's own start: the program was running";
  EXPECT_TRUE(std::filesystem::exists(Image(1, "tif"))) << "the pages are kept";
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(OcrDefaultEngineTest, AChineseLanguageSendsTheFormatWithoutItsFlagsAndThreePagesAppendTwice) {
  ScanClientHandle client = ScanForOcr(3);
  // With language 56 the format command becomes (26,0,0), where the test above sends (28,1,0).
  ASSERT_EQ(ScnSetOcrLang(device_client_, 56), kScnOk);
  // This takes the first document name, so the session has to move on to ocr2.rtf instead of
  // overwriting it.
  std::ofstream(Host(Output("ocr1.rtf"))) << "an earlier document";
  StartOcrProgram();
  EXPECT_EQ(ScnDoOcr(client, parent_), kScnOk);
  std::string out = Output("ocr2.rtf");
  EXPECT_EQ(OcrLog("ocrdde.log"), "[MINIMIZE]\n[INPUT](" + ImagePath(1) + ")\n[LANGUAGE_OCR](56)\n[FMTTEXT](26,0,0)\n"
                                      "[OUTPUT](" + out + ",NEW)\n" + Fixed() +
                                      "[INPUT](" + ImagePath(2) + ")\n[OUTPUT](" + out + ",APPEND)\n[SCAN]\n"
                                      "[INPUT](" + ImagePath(3) + ")\n[OUTPUT](" + out + ",APPEND)\n[SCAN]\n"
                                      "[ENDAPPLICATION]\n");
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

// StartOcrProgram is not called here, so the one WinExec in the launch log is the library's own.
// Two pages and a single start show that the session is reused from page to page.
TEST_F(OcrDefaultEngineTest, AProgramNotRunningIsStartedMinimisedOnce) {
  ScanClientHandle client = ScanForOcr(2);
  // Real time: the program has the 3000 ms of the wait to come up.
  ASSERT_TRUE(lumaro::SetRootClockScale(1));
  EXPECT_EQ(ScnDoOcr(client, parent_), kScnOk);
  std::vector<lumaro::LaunchRecord> starts = Launches("WinExec");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command_line, std::string(kOcrProgram) + " -nologo");
  EXPECT_EQ(starts[0].Context("show"), "7") << "minimised, not activated";
  // WinExec reports success with a value above 31.
  EXPECT_GT(starts[0].result, 31);
  EXPECT_NE(OcrLog("ocrdde.log").find("[ENDAPPLICATION]"), std::string::npos);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(OcrDefaultEngineTest, TheOutputExtensionFollowsTheFormat) {
  struct Case {
    const char* format;
    const char* document;
  };
  const Case cases[] = {{"43", "ocr1.doc"}, {"37", "ocr1.rtf"}, {"35", "ocr1.htm"}, {"12", "ocr1.txt"}};
  ScanClientHandle client = ScanForOcr(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The format is read when an acquisition starts, so a new format needs a new scan and not just
    // a changed INI.
    ScanAgain(client, c.format);
    // The log of the last case goes first, so that the search below cannot match an old command.
    std::filesystem::remove(lumaro::ocr::OcrFilePath("ocrdde.log"));
    StartOcrProgram();
    EXPECT_EQ(ScnDoOcr(client, parent_), kScnOk);
    EXPECT_NE(OcrLog("ocrdde.log").find("[OUTPUT](" + Output(c.document) + ",NEW)"), std::string::npos)
        << OcrLog("ocrdde.log");
    std::filesystem::remove(Host(Output(c.document)));
  }
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

// The recognition has worked in all three cases, so the answer stays kScnOk and the box just tells
// where the document is. A result of 32 still counts as a failed launch; the first test's default
// of 42 does not.
TEST_F(OcrDefaultEngineTest, AFailedLaunchTellsWhereTheDocumentLies) {
  struct Case {
    const char* what;
    LRESULT accept;
    bool reply;
    LPARAM result;
  };
  const Case cases[] = {
      {"a launch result of 32", 1, true, 32},
      {"no reply within 60 seconds", 1, false, 0},
      {"the request refused", 0, false, 0},
  };
  ScanClientHandle client = ScanForOcr(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launch_.accept = c.accept;
    launch_.reply = c.reply;
    launch_.launch_result = c.result;
    launch_.requests.clear();
    boxes_.clear();
    StartOcrProgram();
    EXPECT_EQ(ScnDoOcr(client, parent_), kScnOk);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Incomplete OCR Session");
    EXPECT_EQ(boxes_[0].text.rfind("The text formatted file is located at:", 0), 0u) << boxes_[0].text;
    // Documents of earlier cases stay in the directory and the number rises from case to case, so
    // the text is matched just up to "ocr".
    EXPECT_NE(boxes_[0].text.find(std::string(kDocumentDir) + "\\ocr"), std::string::npos) << boxes_[0].text;
    EXPECT_EQ(boxes_[0].owner, parent_);
    // The manager window records a request before it decides on its answer, so a refused one is
    // counted too.
    EXPECT_EQ(launch_.requests.size(), 1u);
  }
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

// The cases break the session at different points: at the connection, at the first page's input,
// at the scan command and by the program's exit. All must end in the same answer, one box and no
// open request.
TEST_F(OcrDefaultEngineTest, AnEngineFailureIsMinus21WithOneBox) {
  struct Case {
    const char* what;
    std::string script;
  };
  const Case cases[] = {
      {"a refused connection", "refuse\n"},
      {"[INPUT] not processed", "notprocessed=[INPUT]\n"},
      {"a command never answered", "hang=[SCAN]\n"},
      {"the program ends in the middle", "exit=[LANGUAGE_OCR]\n"},
  };
  ScanClientHandle client = ScanForOcr(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    StartOcrProgram(c.script);
    EXPECT_EQ(ScnDoOcr(client, parent_), kScnNotFound);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Fail to OCR");
    EXPECT_EQ(boxes_[0].text, "Unable to complete the current OCR session.");
    EXPECT_EQ(boxes_[0].owner, parent_);
    EXPECT_TRUE(launch_.requests.empty()) << "nothing to open";
    // The program may be hung or already gone. Its service file is removed as well, because
    // StartOcrProgram waits for that file to appear and a leftover would end the wait at once.
    root_.KillProcesses();
    std::filesystem::remove(root_.path() + "/dde/services/IRIS");
  }
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(OcrDefaultEngineTest, DirectoriesThatCannotHoldTheDocumentFail) {
  ScanClientHandle client = ScanForOcr(1);
  // The program is serving throughout, so a failure below comes from the directory and not from a
  // missing engine.
  StartOcrProgram();
  struct Case {
    const char* what;
    std::string document_dir;
  };
  // The long directory has 253 characters; "\ocr999.rtf" adds 11, which makes 264 and exceeds
  // MAX_PATH, 260.
  const Case cases[] = {
      {"no DocumentDir", ""},
      {"a DocumentDir too long for ocr999.rtf", "C:\\" + std::string(250, 'd')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    SetRegString(kRegModelEnv, 0, "DocumentDir", c.document_dir.c_str());
    EXPECT_EQ(ScnDoOcr(client, parent_), kScnNotFound);
    EXPECT_EQ(boxes_.size(), 1u);
  }
  // The directory is valid again, so now the 999 taken names alone can stop the session.
  SetRegString(kRegModelEnv, 0, "DocumentDir", kDocumentDir);
  for (int n = 1; n <= 999; ++n) std::ofstream(Host(Output(("ocr" + std::to_string(n) + ".rtf").c_str())));
  boxes_.clear();
  EXPECT_EQ(ScnDoOcr(client, parent_), kScnNotFound) << "ocr1 to ocr999 all present";
  EXPECT_EQ(boxes_.size(), 1u);
  // OcrLog gives an empty text when there is no log file, which shows that the running program was
  // sent no command.
  EXPECT_EQ(OcrLog("ocrdde.log"), "") << "no session was started";
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

// No scan is made and no program started, so the handle alone decides the answer.
TEST_F(OcrDefaultEngineTest, ABadHandleIsMinusOne) { EXPECT_EQ(ScnDoOcr(0, parent_), kScnBadHandle); }

}  // namespace
}  // namespace scanport::test
