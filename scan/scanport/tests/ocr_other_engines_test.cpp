// The engines of Korean and Chinese systems: the engine program signalling
// through global atoms, and the engine library.
#include "scan/scanport/tests/ocr_fixture.h"

namespace scanport::test {
namespace {

// Runs ScnDoOcr against two kinds of engine and judges it by the traces each run leaves. The
// Korean tests prepare a language and an engine folder, scan a page, tell the engine program
// through an INI file how to signal, then look at atoms, launch records, message boxes and files.
// The Chinese test steers an engine library through another INI file and compares the log of its
// calls word for word. In both, the scan and the engine's instructions have to be in place before
// ScnDoOcr is called.
constexpr const char* kProgramDir = "C:\\Program Files\\Lumaro";

class OcrKoreanEngineTest : public OcrTest {
 protected:
  // The base set-up runs first, then the language and engine folder are set on top of it. A test
  // can still overwrite ARMIDIR later, as the one with the overlong folder does.
  void SetUp() override {
    OcrTest::SetUp();
    SetLanguage("kor");
    WriteProfileString("armi", "ARMIDIR", kProgramDir);
  }
  // Opening the stream truncates the file, so each call replaces the previous instruction, and the
  // temporary stream is closed before the statement ends. A test that never calls this gets an
  // engine that succeeds.
  void Signal(const char* how) { std::ofstream(lumaro::ocr::OcrFilePath("img2txt.ini")) << "signal=" << how << "\n"; }
  std::string ImageDirFile(const char* name) { return std::string(kImageDir) + "\\" + name; }
};

TEST_F(OcrKoreanEngineTest, TheEngineProgramRecognisesAndItsDocumentIsOpened) {
  ScanClientHandle client = ScanForOcr(1);
  // Global atoms are reference counted: after two adds, one delete would still leave the name to
  // be found. The lookup after the run therefore passes only if the atom was deleted until it was
  // gone.
  GlobalAddAtom("ARMI_HSREAD_ON");
  GlobalAddAtom("ARMI_HSREAD_ON");  // counted: left twice by earlier runs
  EXPECT_EQ(ScnDoOcr(client, parent_), kScnOk);
  EXPECT_EQ(GlobalFindAtom("ARMI_HSREAD_ON"), 0) << "deleted first";
  EXPECT_EQ(GlobalFindAtom("ARMI_HSREAD_SUCCESS"), 0);
  EXPECT_EQ(GlobalFindAtom("ARMI_HSREAD_FAIL"), 0);
  std::vector<lumaro::LaunchRecord> shell = Launches("ShellExecute");
  // One launch starts the engine and one opens the document. The assertion stops the test before a
  // shorter list could be indexed.
  ASSERT_EQ(shell.size(), 2u);
  EXPECT_EQ(shell[0].Context("file"), std::string(kProgramDir) + "\\img2txt.exe");
  EXPECT_EQ(shell[0].Context("parameters"), ImageDirFile("qxlm1.tif") + " " + ImageDirFile("ocr1.txt"));
  EXPECT_EQ(OcrLog("img2txt.log"),
            "\"" + std::string(kProgramDir) + "\\img2txt.exe\" " + ImageDirFile("qxlm1.tif") + " " +
                ImageDirFile("ocr1.txt") + "\n");
  EXPECT_EQ(shell[1].Context("verb"), "open");
  EXPECT_EQ(shell[1].Context("file"), ImageDirFile("ocr1.txt"));
  EXPECT_TRUE(std::filesystem::exists(Host(ImageDirFile("ocr1.txt"))));
  EXPECT_FALSE(std::filesystem::exists(Image(1, "tif"))) << "the engine's image is deleted";
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(std::filesystem::exists(lumaro::ocr::OcrFilePath("ocrdde.log"))) << "no DDE with format 28";
  EXPECT_TRUE(Launches("WinExec").empty());
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(OcrKoreanEngineTest, OutcomesAndFormats) {
  struct Case {
    const char* what;
    const char* format;
    const char* signal;
    LONG result;
    const char* document;
  };
  // Rows with a null document are the failing ones and expect a message box instead of a file. The
  // number in the name stays 1 because each document is removed after its check.
  const Case cases[] = {
      {"Word", kFormatWordText, "SUCCESS", kScnOk, "ocr1.rtf"},
      {"WordPro", "Lotus WordPro (Win95 and 3.x)", "SUCCESS", kScnOk, "ocr1.htm"},
      {"WordPerfect", "WordPerfect for Windows 7.0", "SUCCESS", kScnOk, "ocr1.hwp"},
      {"the failure atom", "28", "FAIL", kScnNotFound, nullptr},
      // The wait used to have no bound: an engine that never signals held the caller for good.
      {"an engine that never signals", "28", "NONE", kScnNotFound, nullptr},
  };
  ScanClientHandle client = ScanForOcr(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A run deletes the engine's image, as the test above checks, so every row scans again, in its
    // own format.
    ScanAgain(client, c.format);
    Signal(c.signal);
    EXPECT_EQ(ScnDoOcr(client, parent_), c.result);
    if (c.document) {
      EXPECT_TRUE(std::filesystem::exists(Host(ImageDirFile(c.document))));
      std::filesystem::remove(Host(ImageDirFile(c.document)));
      EXPECT_TRUE(boxes_.empty());
    } else {
      // The last two rows both fail and this loop does not clear boxes_, so a count of one relies
      // on ScanAgain having emptied the list.
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].caption, "Fail to OCR");
    }
    // Checked after successes too: a failure atom left behind would still be there when the next
    // row runs.
    EXPECT_EQ(GlobalFindAtom("ARMI_HSREAD_FAIL"), 0);
  }
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(OcrKoreanEngineTest, AnEngineFolderTooLongFails) {
  ScanClientHandle client = ScanForOcr(1);
  // The folder comes to 303 characters, more than MAX_PATH (260) before a program name is even
  // added. It replaces the folder written by SetUp.
  WriteProfileString("armi", "ARMIDIR", ("C:\\" + std::string(300, 'a')).c_str());
  EXPECT_EQ(ScnDoOcr(client, parent_), kScnNotFound);
  EXPECT_TRUE(Launches("ShellExecute").empty()) << "no cut program path is started";
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

class OcrChineseEngineTest : public OcrTest {
 protected:
  // Each call replaces the whole file, so an empty text clears a start= or recog= line set by an
  // earlier row.
  void Script(const std::string& text) { std::ofstream(lumaro::ocr::OcrFilePath("cnocreng.ini")) << text; }
  // These documents go to the document directory, while those of the Korean engine lie beside the
  // images.
  std::string DocFile(const char* name) { return std::string(kDocumentDir) + "\\" + name; }
};

TEST_F(OcrChineseEngineTest, TheEngineLibraryIsCalledInOrder) {
  ScanClientHandle client = ScanForOcr(1);
  std::string image = std::string(kImageDir) + "\\qxlm1.tif";
  struct Case {
    const char* what;
    const char* language;
    const char* script;
    LONG result;
    std::string calls;
  };
  // The document number rises with the documents made: the two successes use ocr1 and ocr2, the
  // failed start never reaches TW_RecogFile, so the last row gets ocr3. TW_End is expected after
  // either failure.
  const Case cases[] = {
      {"traditional", "cht", "", kScnOk,
       "TW_Start 1 1 0 0\nTW_RecogFile " + image + " " + DocFile("ocr1.txt") + " 6\nTW_End\n"},
      {"simplified", "chs", "", kScnOk,
       "TW_Start 0 0 0 0\nTW_RecogFile " + image + " " + DocFile("ocr2.txt") + " 6\nTW_End\n"},
      {"a failed start still ends", "cht", "start=5\n", kScnNotFound, "TW_Start 1 1 0 0\nTW_End\n"},
      {"a failed recognition", "cht", "recog=3\n", kScnNotFound,
       "TW_Start 1 1 0 0\nTW_RecogFile " + image + " " + DocFile("ocr3.txt") + " 6\nTW_End\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLanguage(c.language);
    OcrChineseEngineTest::Script(c.script);
    // Each row must see its own calls alone. On the first pass there may be no log yet, which
    // remove reports by returning false rather than by throwing.
    std::filesystem::remove(lumaro::ocr::OcrFilePath("cnocreng.log"));
    boxes_.clear();
    EXPECT_EQ(ScnDoOcr(client, parent_), c.result);
    EXPECT_EQ(OcrLog("cnocreng.log"), c.calls);
    EXPECT_EQ(boxes_.size(), c.result == kScnOk ? 0u : 1u);
  }
  std::vector<lumaro::LaunchRecord> shell = Launches("ShellExecute");
  // Four runs but two launches: a document is opened only after a successful recognition.
  ASSERT_EQ(shell.size(), 2u);
  EXPECT_EQ(shell[0].Context("file"), DocFile("ocr1.txt"));
  EXPECT_TRUE(std::filesystem::exists(Image(1, "tif"))) << "the page is kept";
  // "rtf" for the Word format text.
  OcrChineseEngineTest::Script("");
  // The log is not removed before this run, so the document name is searched for instead of
  // comparing the whole text. The number starts at 1 again for the rtf name, although ocr1.txt was
  // used above.
  ScanAgain(client, kFormatWordText);
  EXPECT_EQ(ScnDoOcr(client, parent_), kScnOk);
  EXPECT_NE(OcrLog("cnocreng.log").find(DocFile("ocr1.rtf")), std::string::npos) << OcrLog("cnocreng.log");
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

}  // namespace
}  // namespace scanport::test
