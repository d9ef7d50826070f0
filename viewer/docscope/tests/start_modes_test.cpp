// The viewer's start modes as the suite's programs start it: the ordinary
// viewer, the cover-page editor, the fax preview with its notice, the scan
// windows; and its settings in the product INI. Screenshots of the windows
// go below the root (and to DOCSCOPE_TEST_PNG when it names a folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <fstream>

#include "annotate/markup/ann_file.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"

#include "platform/kernel/profile.h"
#include "platform/windows.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/viewer_ids.h"

namespace docscope_test {
namespace {

// The default text tells a key that is absent from one that is present but empty.
std::string IniValue(const char* key) {
  char value[64] = {};
  GetPrivateProfileString("Viewer", key, "(missing)", value, sizeof value, kProductIni);
  return value;
}

class StartModesTest : public ViewerTest {
 protected:
  // A window of this process standing for the main program's (-h): it hears
  // the scan window's view and, here, answers nothing.
  HWND Requester() {
    WNDCLASS wc{};
    // A window procedure must be a plain function pointer, so the lambda can capture nothing, not
    // even the fixture. That is why the words it hears go to a static list.
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
      if (msg == 1029) HeardWords().push_back(wparam);
      return DefWindowProc(hwnd, msg, wparam, lparam);
    };
    wc.lpszClassName = "start modes requester";
    // The class is registered on every call and the result ignored; requester_ is what keeps the
    // window to one per test.
    RegisterClass(&wc);
    if (!requester_) requester_ = CreateWindow("start modes requester", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    return requester_;
  }
  // The words the requester heard with message 1029.
  static std::vector<WPARAM>& HeardWords() {
    // The list outlives the fixture and is shared by all tests in the process, so a test that
    // counts words has to clear it first.
    static std::vector<WPARAM> words;
    return words;
  }
  // The handle as decimal text, the form in which -h takes it.
  std::string RequesterValue() { return std::to_string(Requester().Value()); }
  // The base class goes first, so the requester's window still exists while the viewer is being
  // torn down.
  void TearDown() override {
    ViewerTest::TearDown();
    if (requester_) DestroyWindow(requester_);
  }
  HWND requester_{};
  // Writes the frame's picture as `name` below the root, and into DOCSCOPE_TEST_PNG.
  void Picture(const std::string& name) {
    // A failed ASSERT in a helper returns from the helper only: the test is marked as failed, but
    // the caller carries on.
    ASSERT_TRUE(WriteWindowPng("C:\\" + name));
    if (const char* dir = std::getenv("DOCSCOPE_TEST_PNG"))
      std::filesystem::copy_file(Host("C:\\" + name), std::string(dir) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(StartModesTest, TheDefaultViewerShowsItsWindowAndBars) {
  ASSERT_TRUE(Start(""));
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
  EXPECT_EQ(App().m_pCurrentTemplate, App().m_pSplitterTemplate);
  char name[64] = {};
  GetClassName(frame->m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, "MyQXViewerClass");
  RECT r{};
  // The right and bottom edges lie just outside the window, so plain differences give its size:
  // 895 - 90 is 805 and 721 - 30 is 691.
  GetWindowRect(frame->m_hWnd, &r);
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 805);
  EXPECT_EQ(r.bottom - r.top, 691);
  EXPECT_TRUE(frame->m_bHasToolbars);
  EXPECT_TRUE(IsWindowVisible(frame->m_wndToolBar.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(frame->m_wndAnnotationBar.m_hWnd)) << "the annotation toolbar starts hidden";
  EXPECT_EQ(frame->m_wndStatusBar.GetCount(), 4);
  char title[128] = {};
  GetWindowText(frame->m_hWnd, title, sizeof title);
  EXPECT_EQ(std::string(title).find('$'), std::string::npos) << title;

  // View, Annotation Toolbar shows it and checks its item.
  Command(docscope::kCmdAnnotationToolbar);
  EXPECT_TRUE(frame->m_bAnnotationBarShown);
  EXPECT_TRUE(IsWindowVisible(frame->m_wndAnnotationBar.m_hWnd));
  Picture("ANNOTBAR.PNG");
}

TEST_F(StartModesTest, AFaxPageInTheMainWindow) {
  CreateDirectory("C:\\FAX", nullptr);
  MakeImage("C:\\FAX\\FAX.TIF", 3, "-compress Group4 -monochrome -density 200 -units PixelsPerInch");
  ASSERT_TRUE(Start("C:\\FAX\\FAX.TIF"));
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  Settle();
  Picture("VIEWERTEST.PNG");
  // Two steps from the first page end on 3, so m_nCurrentPage counts from 1.
  Command(docscope::kCmdNextPage);
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(doc->m_nCurrentPage, 3);
  Picture("VIEWERTEST3.PNG");
}

TEST_F(StartModesTest, TheCoverPageEditorOpensTheTemplate) {
  // The template's base image beside it.
  MakeImage("C:\\Lumaro\\CoverPgs\\BASE.BMP", 1);
  // The template names its base image by path and has to be on disk before Start, because -C opens
  // it while starting. The page bitmap checked at the end shows that the image was found through
  // it.
  CAnnFile file{HWND()};
  file.SetBaseImage("C:\\Lumaro\\CoverPgs\\BASE.BMP");
  file.Write(AfxGetResourceHandle(), "C:\\Lumaro\\CoverPgs\\template.cvr");
  ASSERT_TRUE(Start("-C"));
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(App().m_bCoverEditor);
  EXPECT_TRUE(frame->m_bAnnotationBarShown);
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_nFormat, docscope::kFormatCoverPage);
  EXPECT_EQ(doc->m_strDirectory, std::string(kCoverDir) + "\\");
  ASSERT_NE(doc->GetPageBitmap(), nullptr);
  EXPECT_EQ(doc->GetPageBitmap()->width, 240);
}

// Follows a preview from its command line to the notice left at exit. The fax library must be
// registered in the INI before the viewer starts, and the 12 given with -v comes back as the first
// figure of the notice.
TEST_F(StartModesTest, AFaxPreviewClosesWithItsNotice) {
  CreateDirectory("C:\\FAX", nullptr);
  MakeImage("C:\\FAX\\PREVIEW.TIF", 2, "-compress Group4 -monochrome");
  // The recording fax library registered under "FaxCtrl".
  WritePrivateProfileString("Module File Names", "FaxCtrl", "faxctrl_recorder.dll,,C:\\Program Files\\Lumaro",
                            kProductIni);
  ASSERT_TRUE(Start("\"C:\\FAX\\PREVIEW.TIF\" -v 12 -r -t \"Fax to Bob\""));
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->m_bHasToolbars) << "no toolbars in a fax preview";
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle().Str(), "Fax to Bob");
  EXPECT_TRUE(doc->m_bFaxPreview);
  // The document's directory is the image directory, not C:\FAX, where the previewed file lies.
  EXPECT_EQ(doc->m_strDirectory, kImageDir);
  char recent[MAX_PATH] = {};
  GetPrivateProfileString("Recent File List", "File1", "", recent, sizeof recent, "C:\\WINDOWS\\docscope.INI");
  EXPECT_STREQ(recent, "") << "a preview stays out of the recent files";

  // Closing its window closes the program, and the exit tells the fax library.
  const HWND main = frame->m_hWnd;
  frame->MDIGetActive()->SendMessage(WM_CLOSE);
  Settle();
  EXPECT_FALSE(IsWindow(main));
  // The main window is already destroyed, so the app must not keep a pointer to it when
  // ExitInstance runs. The test calls ExitInstance itself because the notice has to be written
  // before it can be read below.
  app_->m_pMainWnd = nullptr;
  app_->ExitInstance();
  std::ifstream notice(Host("C:\\FAXCTRL.TXT"));
  std::string line;
  std::getline(notice, line);
  EXPECT_EQ(line, "12 2 0 C:\\FAX\\PREVIEW.TIF");
  app_.reset();
}

// With no FaxCtrl entry in the INI, closing and exiting must still go through. The final check
// relies on a root without an old FAXCTRL.TXT, since the recording library leaves that file
// behind.
TEST_F(StartModesTest, AFaxPreviewWithoutTheFaxLibraryEndsQuietly) {
  CreateDirectory("C:\\FAX", nullptr);
  MakeImage("C:\\FAX\\PREVIEW.TIF", 1, "-compress Group4 -monochrome");
  ASSERT_TRUE(Start("\"C:\\FAX\\PREVIEW.TIF\" -v 3"));
  Frame()->MDIGetActive()->SendMessage(WM_CLOSE);
  Settle();
  app_->m_pMainWnd = nullptr;
  app_->ExitInstance();
  app_.reset();
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\FAXCTRL.TXT")));
}

// The frame exists but stays hidden, and it uses the child template where the ordinary viewer uses
// the splitter one. Both numbers from the command line must arrive unchanged in m_start.
TEST_F(StartModesTest, TheScanWindowStaysHiddenAtItsSize) {
  // Its document waits for the requester's scan settings.
  ASSERT_TRUE(Start("-s -h " + RequesterValue() + " -m 1029"));
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
  RECT r{};
  GetWindowRect(frame->m_hWnd, &r);
  EXPECT_EQ(r.right - r.left, 296);
  EXPECT_EQ(r.bottom - r.top, 384);
  EXPECT_EQ(App().m_pCurrentTemplate, App().m_pChildTemplate);
  EXPECT_EQ(App().m_nFrameKind, docscope::kFramePlainChild);
  EXPECT_EQ(App().m_start.requester_window, Requester().Value());
  EXPECT_EQ(App().m_start.reply_message, 1029u);
  ASSERT_NE(ActiveDoc(), nullptr);
  EXPECT_EQ(ActiveDoc()->GetTitle(), "scan1");
}

// 1234 is meant to be the handle of no window, so posting the view to it fails. Start itself still
// succeeds; what shows the failure is the missing frame and the cleared scan flag.
TEST_F(StartModesTest, AScanWindowWhoseRequesterIsGoneCloses) {
  ASSERT_TRUE(Start("-s -h 1234 -m 1029"));
  EXPECT_EQ(Frame(), nullptr) << "the view could not be posted to it";
  EXPECT_FALSE(App().m_bScanInProgress);
}

TEST_F(StartModesTest, AScanThroughAClientTheScanningLibraryDoesNotKnowCloses) {
  // A handed-over client is another program's number: one that is no
  // client starts no scan, and the requester hears word 4.
  HeardWords().clear();
  ASSERT_TRUE(Start("-w 4242 -d 150 -h " + RequesterValue() + " -m 1029"));
  EXPECT_TRUE(App().m_bHandedOverScan);
  EXPECT_EQ(App().m_start.scan_client, 4242u);
  EXPECT_EQ(App().m_nNewDocumentKind, docscope::kNewBlankPage) << "cleared after its File New";
  EXPECT_EQ(Frame(), nullptr);
  // Exactly one word is expected, so a second message to the requester would fail the test too.
  // The assertion also guards the index below.
  ASSERT_EQ(HeardWords().size(), 1u);
  EXPECT_EQ(HeardWords()[0], 4u);
}

// This mode has two status panes instead of the usual four, no annotation bar and no thumbnail
// template. It replies with message 1030, which the requester's window procedure does not record.
TEST_F(StartModesTest, TheEmailScanWindowsBars) {
  ASSERT_TRUE(Start("-e -h " + RequesterValue() + " -m 1030"));
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->m_wndStatusBar.GetCount(), 2);
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneTip(1), "Image file size");
  EXPECT_FALSE(frame->m_bHasAnnotationBar);
  EXPECT_TRUE(frame->m_wndEmailBar.m_hWnd);
  EXPECT_EQ(App().m_pThumbnailTemplate, nullptr);
  // Shown to be looked at: the scan shows it when its page is ready.
  frame->ShowWindow(SW_SHOW);
  frame->ShowEmailBar(TRUE);
  frame->RecalcLayout();
  Settle();
  Picture("EMAILBARS.PNG");
}

TEST_F(StartModesTest, SettingsAreReadWrittenWhenMissingAndWrittenBack) {
  // Set before the start, so this key has a value to be read while the others are missing. The
  // viewer must keep it and write defaults for the missing ones.
  WritePrivateProfileString("Viewer", "B&W Views", "Normal", kProductIni);
  ASSERT_TRUE(Start(""));
  EXPECT_EQ(IniValue("PU"), "FALSE");
  EXPECT_EQ(IniValue("Annotation Tools Sticky"), "FALSE");
  EXPECT_EQ(IniValue("Palette"), "Auto");
  EXPECT_EQ(IniValue("Thumbnail Orientation"), "Horizontal");
  EXPECT_EQ(App().m_display.bitonal_scaling, docscope::kBitonalNormal);
  EXPECT_FALSE(App().m_bPowerUser);
  // Changed in memory only; the INI receives it when Stop ends the viewer.
  App().m_display.bitonal_scaling = docscope::kBitonalFavourBlack;
  Stop();
  EXPECT_EQ(IniValue("B&W Views"), "Black") << "written back at exit";

  struct Case {
    const char* what;
    const char* text;
    int scaling;
  };
  const Case cases[] = {{"Gray", "Gray", docscope::kBitonalGrey},
                        {"anything else favours black", "Sharp", docscope::kBitonalFavourBlack},
                        {"case does not matter", "normal", docscope::kBitonalNormal}};
  // The viewer has stopped by now, so the reader is called directly on the file. Text it does not
  // know, such as "Sharp", falls back to favouring black, while "normal" matches in spite of its
  // lower case.
  for (const Case& c : cases) {
    WritePrivateProfileString("Viewer", "B&W Views", c.text, kProductIni);
    EXPECT_EQ(docscope::ReadViewerSettings(kProductIni).display.bitonal_scaling, c.scaling) << c.what;
  }
}

// The request has to be in place before Start, which then returns false and leaves no frame.
// Registration signals failure with 0, whereas setting the value signals success with 0.
TEST_F(StartModesTest, ShutdownRequestedKeepsTheViewerFromStarting) {
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(GetRegDefaultDevID()));
  ASSERT_NE(shutdown, 0u);
  ASSERT_EQ(ObjSetValueInt(shutdown, 1, HWND()), 0);
  EXPECT_FALSE(Start(""));
  EXPECT_EQ(Frame(), nullptr);
  ObjUnregisterObject(shutdown);
}

// The value 2 is tried first because 1 destroys the window. The handle is kept in a local, since
// the frame object cannot be asked for it afterwards. Settling twice lets work posted during the
// first pass run before the check.
TEST_F(StartModesTest, ShutdownRequestOneClosesTheViewerAndTwoDoesNothing) {
  ASSERT_TRUE(Start(""));
  HWND main = Frame()->m_hWnd;
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(GetRegDefaultDevID()));
  ObjSetValueInt(shutdown, 2, HWND());
  Settle();
  Settle();
  EXPECT_TRUE(IsWindow(main));
  ObjSetValueInt(shutdown, 1, HWND());
  Settle();
  Settle();
  EXPECT_FALSE(IsWindow(main));
  ObjUnregisterObject(shutdown);
}

}  // namespace
}  // namespace docscope_test
