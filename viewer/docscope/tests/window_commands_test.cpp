// The application's window commands as a person uses them: Open and the
// one-document rule, the thumbnails switch and its menu item, the display
// options' check marks, the move between frame kinds and its failure, the
// untitled-scan counter, Help, and the fax printer's print dialog.
#include <fstream>

#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/print_dialog.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/profile.h"
#include "platform/print/winspool.h"
#include "platform/user/menus.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/tests/view_test_support.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/viewer_ids.h"

// A document window that cannot be made: its client fails.
class CFailingFrame : public CMDIChildWnd {
  // The document template creates its frame from the runtime class, which needs this macro and its
  // IMPLEMENT_DYNCREATE partner.
  DECLARE_DYNCREATE(CFailingFrame)
 public:
  // MFC's frame creation gives up when this returns FALSE, so the template gets no frame window.
  BOOL OnCreateClient(CREATESTRUCT*, CCreateContext*) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CFailingFrame, CMDIChildWnd)

namespace docscope_test {
namespace {

class WindowCommandsTest : public ViewerTest {
 protected:
  void TearDown() override {
    // The responders set by the tests capture locals by reference, and those are gone by now. They
    // are removed before the application stops, so that a dialog asked for while closing cannot
    // call into them.
    lumaro::dialog::SetFileDialogResponder(nullptr);
    lumaro::dialog::SetPrintDialogResponder(nullptr);
    ViewerTest::TearDown();
  }
  // One file with several pages and one with a single page, since the thumbnails switch depends on
  // the page count. Call it before Start when the command line names one of them.
  void MakeFiles() {
    MakeImage("C:\\Lumaro\\Images\\THREE.TIF", 3, "-compress Group4 -monochrome");
    MakeImage("C:\\Lumaro\\Images\\ONE.TIF", 1, "-compress Group4 -monochrome");
  }
  // The item's state after its menu opened, as a person sees it.
  UINT MenuState(UINT id) {
    // Looks through the popups directly under the menu bar. An item that opens a deeper submenu
    // has no command id, so nested menus are not searched.
    HMENU bar = GetMenu(Frame()->m_hWnd);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
      HMENU popup = GetSubMenu(bar, i);
      for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
        if (GetMenuItemID(popup, j) != id) continue;
        // The frame brings the items' states up to date when a popup is about to open, so the
        // message must come before the state is read. Without it the result could be left over
        // from an earlier command.
        Frame()->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(popup.Value()), MAKELONG(i, 0));
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        GetMenuItemInfo(popup, id, FALSE, &info);
        return info.fState;
      }
    }
    // The failure is recorded here because the 0 returned below would otherwise read as an
    // enabled, unchecked item.
    ADD_FAILURE() << "no menu item " << id;
    return 0;
  }
  // Null names no document to leave out, so the tests take this as the count of all open
  // documents.
  size_t OpenDocuments() const { return App().GetOtherDocuments(nullptr).size(); }
  // OpenDocuments is const and the base class's App is not, so a const overload is needed.
  // Declaring it hides the base's version, which is why the plain one is repeated.
  const CViewrApp& App() const { return *app_; }
  CViewrApp& App() { return *app_; }
};

TEST_F(WindowCommandsTest, OpeningTheShownPathOnlyActivatesIt) {
  MakeFiles();
  ASSERT_TRUE(Start("C:\\Lumaro\\Images\\THREE.TIF"));
  CViewrDoc* shown = ActiveDoc();
  ASSERT_NE(shown, nullptr);
  // Getting the same pointer back shows that the document was activated and not loaded a second
  // time.
  EXPECT_EQ(App().OpenDocumentFile("c:\\lumaro\\IMAGES\\three.tif"), shown) << "compared without case";
  EXPECT_EQ(OpenDocuments(), 1u);
  EXPECT_EQ(ActiveDoc(), shown);
  CDocument* other = App().OpenDocumentFile("C:\\Lumaro\\Images\\ONE.TIF");
  ASSERT_NE(other, nullptr);
  // The count stays at 1 because the first document was closed, so `shown` must not be used from
  // here on.
  EXPECT_EQ(OpenDocuments(), 1u) << "one document at a time";
}

TEST_F(WindowCommandsTest, ThumbnailsItemAndAOnePageFile) {
  MakeFiles();
  ASSERT_TRUE(Start("C:\\Lumaro\\Images\\THREE.TIF"));
  // Both flags are masked together, so 0 means enabled and also unchecked.
  EXPECT_EQ(MenuState(docscope::kCmdThumbnails) & (MFS_GRAYED | MFS_CHECKED), 0u) << "three pages: enabled";
  Command(docscope::kCmdThumbnails);
  EXPECT_TRUE(App().m_bThumbnailsOn);
  EXPECT_EQ(App().m_nFrameKind, docscope::kFrameThumbnail);
  EXPECT_TRUE(MenuState(docscope::kCmdThumbnails) & MFS_CHECKED);
  // The flag is set directly in place of opening a dialog. MenuState asks for the item's state
  // anew on each call, so it sees the change.
  App().m_bAdjustDialogOpen = TRUE;
  EXPECT_TRUE(MenuState(docscope::kCmdThumbnails) & MFS_GRAYED) << "with an adjust dialog open";
  App().m_bAdjustDialogOpen = FALSE;

  ASSERT_NE(App().OpenDocumentFile("C:\\Lumaro\\Images\\ONE.TIF"), nullptr);
  EXPECT_FALSE(App().m_bThumbnailsOn) << "a one-page file switches them off";
  EXPECT_EQ(App().m_nFrameKind, docscope::kFrameSplitter);
  EXPECT_NE(dynamic_cast<CSplitterFrame*>(Frame()->MDIGetActive()), nullptr);
  // The cast above would also accept a class derived from CSplitterFrame, so the thumbnail frame
  // is ruled out separately.
  EXPECT_EQ(dynamic_cast<CThumbnailFrame*>(Frame()->MDIGetActive()), nullptr);
  EXPECT_TRUE(MenuState(docscope::kCmdThumbnails) & MFS_GRAYED) << "one page: disabled";
}

TEST_F(WindowCommandsTest, DisplayOptionsShowOneCheckMarkEach) {
  MakeFiles();
  ASSERT_TRUE(Start("C:\\Lumaro\\Images\\THREE.TIF"));
  // A value of -1 means the command does not concern that setting, and its check is skipped.
  // "Fixed", for example, expects auto_palette 0 and says nothing of bitonal scaling.
  struct Case {
    const char* what;
    UINT command;
    int auto_palette, bitonal;
  } cases[] = {
      {"Fixed", docscope::kCmdPaletteFixed, 0, -1},
      {"Auto", docscope::kCmdPaletteAuto, 1, -1},
      {"Scale To Gray", docscope::kCmdBitonalGrey, -1, docscope::kBitonalGrey},
      {"Normal", docscope::kCmdBitonalNormal, -1, docscope::kBitonalNormal},
      {"Favor Black", docscope::kCmdBitonalFavourBlack, -1, docscope::kBitonalFavourBlack},
  };
  // The thumbnail strip has to be there for the m_bRefresh check in the loop, which shows that the
  // update reached it.
  Command(docscope::kCmdThumbnails);
  for (const Case& c : cases) {
    // Set to 1 before each command, so the 0 expected afterwards can only come from that command's
    // update.
    ActiveDoc()->m_bRefresh = 1;
    Command(c.command);
    EXPECT_EQ(ActiveDoc()->m_bRefresh, 0) << c.what << ": the strip got the update too";
    EXPECT_NE(ActiveDoc()->GetViewrView()->m_pPaintPalette, nullptr) << c.what << ": the palette made again";
    if (c.auto_palette >= 0) {
      EXPECT_EQ(App().m_display.auto_palette, c.auto_palette) << c.what;
    }
    if (c.bitonal >= 0) {
      EXPECT_EQ(App().m_display.bitonal_scaling, c.bitonal) << c.what;
    }
    // The palette group has two items, so a 0 fills its third place and is skipped when counting.
    // Both groups are checked after each command, including the one the command did not touch.
    const UINT group[][3] = {{docscope::kCmdPaletteAuto, docscope::kCmdPaletteFixed, 0},
                             {docscope::kCmdBitonalNormal, docscope::kCmdBitonalFavourBlack, docscope::kCmdBitonalGrey}};
    for (const auto& ids : group) {
      int checked = 0;
      for (UINT id : ids)
        if (id && (MenuState(id) & MFS_CHECKED)) ++checked;
      EXPECT_EQ(checked, 1) << c.what;
    }
    EXPECT_TRUE(MenuState(c.command) & MFS_CHECKED) << c.what;
  }
}

TEST_F(WindowCommandsTest, FrameKindMovesTheDocumentAndAFailedFrameKeepsIt) {
  MakeFiles();
  ASSERT_TRUE(Start("C:\\Lumaro\\Images\\THREE.TIF"));
  CViewrDoc* doc = ActiveDoc();
  // A selection with known corners, to show that the view's state survives the move to another
  // frame.
  doc->GetViewrView()->m_rectSelection = CRect(10, 20, 110, 220);
  App().SetFrameKind(docscope::kFrameThumbnail);
  EXPECT_EQ(ActiveDoc(), doc);
  EXPECT_NE(dynamic_cast<CThumbnailFrame*>(Frame()->MDIGetActive()), nullptr);
  EXPECT_EQ(doc->GetDocTemplate(), App().m_pThumbnailTemplate);
  EXPECT_EQ(doc->GetViewrView()->m_rectSelection, CRect(10, 20, 110, 220)) << "the selection kept";
  // Going back to the splitter also makes the failing move below a real change of kind.
  App().SetFrameKind(docscope::kFrameSplitter);
  EXPECT_EQ(doc->GetDocTemplate(), App().m_pSplitterTemplate);

  // A thumbnail frame that cannot be made: the document stays where it was.
  CMultiDocTemplate failing(docscope::kIdrViewerType, RUNTIME_CLASS(CViewrDoc), RUNTIME_CLASS(CFailingFrame),
                            RUNTIME_CLASS(CViewrView));
  CDocTemplate* thumbnails = App().m_pThumbnailTemplate;
  // `failing` lives in this test's scope and the application outlives it, so the real template is
  // put back right after the one call that uses it.
  App().m_pThumbnailTemplate = &failing;
  App().SetFrameKind(docscope::kFrameThumbnail);
  App().m_pThumbnailTemplate = thumbnails;
  // The template, the kind, the active document and the document list are checked one by one,
  // since a half-undone move could leave any of them on the failed frame.
  EXPECT_EQ(doc->GetDocTemplate(), App().m_pSplitterTemplate) << "back in its old template";
  EXPECT_EQ(App().m_pCurrentTemplate, App().m_pSplitterTemplate);
  EXPECT_EQ(App().m_nFrameKind, docscope::kFrameSplitter);
  EXPECT_EQ(ActiveDoc(), doc) << "in its old frame";
  EXPECT_EQ(OpenDocuments(), 1u) << "the document lists still see it";
  // And the one-document rule: opening another closes it.
  ASSERT_NE(App().OpenDocumentFile("C:\\Lumaro\\Images\\ONE.TIF"), nullptr);
  EXPECT_EQ(OpenDocuments(), 1u);
}

TEST_F(WindowCommandsTest, APictureHeldByTheApplicationOpensBeside) {
  MakeFiles();
  ASSERT_TRUE(Start("C:\\Lumaro\\Images\\THREE.TIF"));
  // The test keeps ownership of this bitmap and frees it itself below.
  KitBitmap* held = MakePage(64, 32, true);
  App().m_pHeldPicture = held;
  App().NewDocumentOfKind(docscope::kNewHeldPicture);
  App().NewDocumentOfKind(docscope::kNewHeldPicture);
  // One page and two planes make 3: unlike opening a file, a held picture closes nothing.
  EXPECT_EQ(OpenDocuments(), 3u) << "two planes beside the page";
  // The application's pointer is cleared before the bitmap goes, so it never refers to freed
  // memory. KitFreeBitmap releases the bitmap's data and delete the structure that MakePage
  // allocated.
  App().m_pHeldPicture = nullptr;
  KitFreeBitmap(held);
  delete held;
  App().NewDocumentOfKind(docscope::kNewBlankPage);
  // 3 - 1 + 1 = 3: one document closes and the blank page takes its place.
  EXPECT_EQ(OpenDocuments(), 3u) << "a blank page closes the active one first";
}

TEST_F(WindowCommandsTest, UntitledScanNumbers) {
  ASSERT_TRUE(Start(""));
  char text[8] = {};
  // Starting at 998 reaches both sides of the wrap in two calls: 999, then 1, with neither 1000
  // nor 0 between.
  App().m_nUntitledScans = 998;
  App().NextScanNumber(text, sizeof text);
  EXPECT_STREQ(text, "999");
  App().NextScanNumber(text, sizeof text);
  EXPECT_STREQ(text, "1") << "after 999";
  // Filled with 'x' so that an empty string proves the first byte was written. The number due
  // after 1 has a single digit and would fit, so the refusal depends on the buffer's size and not
  // on that number's length.
  char small[3] = {'x', 'x', 'x'};
  App().NextScanNumber(small, sizeof small);
  EXPECT_STREQ(small, "") << "a 3-byte buffer";
}

TEST_F(WindowCommandsTest, OpenKeepsItsFilterIndex) {
  MakeFiles();
  ASSERT_TRUE(Start(""));
  std::vector<std::pair<DWORD, std::string>> asked;
  // Stands in for the file dialog: it notes the filter index and default extension it was offered,
  // then picks the same file each time.
  lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME& ofn, bool) -> std::optional<std::string> {
    asked.emplace_back(ofn.nFilterIndex, ofn.lpstrDefExt ? ofn.lpstrDefExt : "");
    return std::string("C:\\Lumaro\\Images\\THREE.TIF");
  });
  Command(ID_FILE_OPEN);
  ASSERT_NE(ActiveDoc(), nullptr);
  Command(ID_FILE_OPEN);
  // Only this third call runs with the cover-page editor's flag, and it is offered another filter
  // and extension.
  App().m_bCoverEditor = TRUE;
  Command(ID_FILE_OPEN);
  App().m_bCoverEditor = FALSE;
  // Stops the test when a dialog was not asked for, before the entries are indexed.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], (std::pair<DWORD, std::string>{9, "dcx"})) << "Image Files the first time";
  EXPECT_EQ(asked[1], (std::pair<DWORD, std::string>{9, "dcx"})) << "kept for the second";
  EXPECT_EQ(asked[2], (std::pair<DWORD, std::string>{1, "cvr"})) << "the cover-page editor's";
}

TEST_F(WindowCommandsTest, HelpLinks) {
  WritePrivateProfileString("Module File Names", "Nebro", "wlnebro.dll,,C:\\Program Files\\Lumaro", kProductIni);
  ASSERT_TRUE(Start(""));
  Command(docscope::kCmdHelpTopics);
  App().m_nStartMode = docscope::kStartEmailScan;
  Command(docscope::kCmdHelpTopics);
  std::ifstream log(Host("C:\\nebro.log"));
  std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // find returns npos for a missing link, and npos is the largest size_t. The order check below
  // would pass with the second link absent, so both are tested for npos first.
  const std::size_t viewer = all.find("link 7004"), email = all.find("link 4094");
  EXPECT_NE(viewer, std::string::npos) << all;
  EXPECT_NE(email, std::string::npos) << all;
  EXPECT_LT(viewer, email);
}

TEST_F(WindowCommandsTest, FaxPrintDialog) {
  ASSERT_TRUE(Start(""));
  int asked = 0;
  // Counts the dialogs asked for. An empty optional answers as Cancel.
  lumaro::dialog::SetPrintDialogResponder([&](const lumaro::dialog::PrintDialogQuestion&) {
    ++asked;
    return std::optional<lumaro::dialog::PrintDialogChoice>();
  });
  {
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(App().RunFaxPrintDialog(&dialog), 0) << "no fax printer";
    EXPECT_EQ(asked, 0) << "no dialog shown";
  }

  // The fax printer on the engine's test driver, on port LPT1:.
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(u"Lumaro Test Driver");
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
  driver.pDataFile = const_cast<LPWSTR>(u"lmtdrv.qxc");
  driver.pConfigFile = const_cast<LPWSTR>(u"lmtdrv.dll");
  // The printer added below refers to this driver by name, so the driver is installed first.
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
  const std::string name = App().FaxPrinterName();
  ASSERT_FALSE(name.empty());
  // Each char becomes one UTF-16 unit, which holds for a printer name in ASCII.
  std::u16string wide(name.begin(), name.end());
  PRINTER_INFO_2W info{};
  info.pPrinterName = wide.data();
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = driver.pName;
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_TRUE(printer);
  // This closes the handle only; the printer stays installed for the cases below.
  ClosePrinter(printer);

  // The driver as the profile's [devices] line names it, before the port.
  char line[256] = {};
  GetProfileString("devices", name.c_str(), "", line, sizeof line);
  // The line has the form driver,port, so "abc,LPT1:" gives "abc". A line without a comma would be
  // taken whole.
  const std::string driver_token = std::string(line).substr(0, std::string(line).find(','));
  ASSERT_FALSE(driver_token.empty()) << line;

  struct Case {
    const char* what;
    bool ok;
    int expected;
  } cases[] = {{"Cancel", false, 0}, {"OK", true, 1}};
  for (const Case& c : cases) {
    CPrintDialog dialog(FALSE);
    std::string preset;
    std::string names;
    lumaro::dialog::SetPrintDialogResponder([&](const lumaro::dialog::PrintDialogQuestion& q) {
      preset = q.printer;
      // The names block is copied while the dialog is being answered, because RunFaxPrintDialog
      // has freed and cleared it by the time it returns.
      const auto* bytes = static_cast<const char*>(GlobalLock(dialog.m_pd.hDevNames));
      // GlobalSize may be larger than the record, so the check below follows the offsets and
      // ignores the total length.
      if (bytes) names.assign(bytes, GlobalSize(dialog.m_pd.hDevNames));
      GlobalUnlock(dialog.m_pd.hDevNames);
      return c.ok ? std::optional<lumaro::dialog::PrintDialogChoice>(lumaro::dialog::PrintDialogChoice{})
                  : std::optional<lumaro::dialog::PrintDialogChoice>();
    });
    EXPECT_EQ(App().RunFaxPrintDialog(&dialog), c.expected) << c.what;
    EXPECT_EQ(preset, name) << c.what << ": the dialog is preset to the fax printer";
    EXPECT_FALSE(dialog.m_pd.hDevMode) << c.what << ": the blocks are freed and cleared";
    EXPECT_FALSE(dialog.m_pd.hDevNames) << c.what;
    // The record's bytes read by Python's struct.
    const std::string bytes_path = Host("C:\\DEVNAMES.BIN");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // shell command reads it. Binary mode and the string's own length keep the zero bytes.
    std::ofstream(bytes_path, std::ios::binary) << names;
    // A DEVNAMES record starts with four 16-bit words: the offsets of driver, device and port,
    // then the default flag. The strings must follow the 8-byte header in that order with one zero
    // byte after each, so an 8-letter driver puts the device at 8 + 8 + 1 = 17. The arguments are
    // the file, the printer's name and the driver.
    const std::string check =
        "python3 -c \"import struct,sys; b=open(sys.argv[1],'rb').read(); d,v,p,f=struct.unpack_from('<4H',b); "
        "s=lambda o: b[o:b.index(b'\\\\0',o)].decode(); "
        "assert (d,f)==(8,0), (d,f); assert s(d)==sys.argv[3], s(d); assert s(v)==sys.argv[2], s(v); "
        "assert s(p)=='LPT1:', s(p); assert v==d+len(s(d))+1 and p==v+len(s(v))+1\" '" +
        bytes_path + "' '" + name + "' '" + driver_token + "'";
    EXPECT_TRUE(Shell(check)) << c.what;
  }

  // A [devices] line without its port: no dialog, nothing made.
  WriteProfileString("devices", name.c_str(), driver_token.c_str());
  asked = 0;
  // The responder left by the loop refers to locals of its last pass, which have ended, so it is
  // replaced before the next call.
  lumaro::dialog::SetPrintDialogResponder([&](const lumaro::dialog::PrintDialogQuestion&) {
    ++asked;
    return std::optional<lumaro::dialog::PrintDialogChoice>();
  });
  CPrintDialog dialog(FALSE);
  EXPECT_EQ(App().RunFaxPrintDialog(&dialog), 0);
  EXPECT_EQ(asked, 0);
  // The refusal comes before a names block is made, so the caller has nothing to free.
  EXPECT_FALSE(dialog.m_pd.hDevNames);
}

}  // namespace
}  // namespace docscope_test
