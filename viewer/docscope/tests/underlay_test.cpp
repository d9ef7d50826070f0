// The Underlay dialog over the viewer's open documents: the pattern box
// lists them by title, sorted, and hands back exactly the document whose
// entry is chosen, with the tile or stretch choice.
#include <string>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/underlay_dlg.h"
#include "viewer/docscope/tests/dialogs_fixture.h"
#include "viewer/docscope/tests/viewer_fixture.h"

namespace docscope_test {
namespace {

using namespace docscope::dlg;
using lumaro::dialog::ClickDlgItem;

class UnderlayTest : public ViewerTest {
 protected:
  // Opens the files in that order, the first on the command line.
  std::vector<CDocument*> OpenAll(const std::vector<std::string>& paths) {
    std::vector<CDocument*> docs;
    for (const std::string& path : paths) {
      if (docs.empty()) {
        EXPECT_TRUE(Start("\"" + path + "\""));
        docs.push_back(ActiveDoc());
      } else {
        // Beside the first, as scans and held pictures open: File Open
        // itself keeps one document.
        docs.push_back(App().m_pCurrentTemplate->OpenDocumentFile(path.c_str()));
      }
      Settle();
    }
    return docs;
  }
  // Picks the pattern box's entry `index` as a person does, with the keys.
  static void Pick(HWND dlg, int index) {
    SetFocus(GetDlgItem(dlg, kComboBox));
    lumaro::dialog::PressKey(VK_HOME);
    for (int i = 0; i < index; ++i) lumaro::dialog::PressKey(VK_DOWN);
  }
};

TEST_F(UnderlayTest, TheSortedPatternBoxGivesTheDocumentChosen) {
  CreateDirectory("C:\\DOCS", nullptr);
  for (const char* name : {"c.tif", "a.tif", "b.tif"}) MakeImage(std::string("C:\\DOCS\\") + name, 1);
  std::vector<CDocument*> docs = OpenAll({"C:\\DOCS\\c.tif", "C:\\DOCS\\a.tif", "C:\\DOCS\\b.tif"});
  ASSERT_EQ(docs.size(), 3u);
  for (CDocument* doc : docs) ASSERT_NE(doc, nullptr);
  CUnderlayDlg d;
  std::string listed;
  bool tile_checked = false, stretch_checked = true;
  INT_PTR result = DialogsTest::Run(d, [&](HWND dlg) {
    listed = DialogsTest::ComboItems(dlg, kComboBox);
    tile_checked = DialogsTest::Checked(dlg, kTile);
    stretch_checked = DialogsTest::Checked(dlg, kStretch);
    lumaro::dialog::WriteWindowImage(dlg, ::testing::TempDir() + "UNDERLAY.PNG");
    Pick(dlg, 1);
    ClickDlgItem(dlg, kStretch);
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(listed, "a.tif|b.tif|c.tif|");
  EXPECT_TRUE(tile_checked);
  EXPECT_FALSE(stretch_checked);
  EXPECT_EQ(d.m_pChosenDocument, docs[2]) << "b.tif, opened third";
  EXPECT_FALSE(d.m_bTile);
  EXPECT_EQ(d.m_pDocuments, nullptr) << "the list goes with the window";
}

TEST_F(UnderlayTest, OfTwoDocumentsWithOneTitleTheSecondEntryGivesTheSecond) {
  for (const char* dir : {"C:\\ONE", "C:\\TWO"}) {
    CreateDirectory(dir, nullptr);
    MakeImage(std::string(dir) + "\\same.tif", 1);
  }
  std::vector<CDocument*> docs = OpenAll({"C:\\ONE\\same.tif", "C:\\TWO\\same.tif"});
  ASSERT_EQ(docs.size(), 2u);
  ASSERT_NE(docs[0], docs[1]);
  std::vector<CDocument*> chosen;
  for (int entry : {0, 1}) {
    CUnderlayDlg d;
    DialogsTest::Run(d, [&](HWND dlg) {
      Pick(dlg, entry);
      ClickDlgItem(dlg, IDOK);
    });
    chosen.push_back(d.m_pChosenDocument);
    EXPECT_TRUE(d.m_bTile);
  }
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_NE(chosen[0], chosen[1]);
  EXPECT_TRUE((chosen[0] == docs[0] && chosen[1] == docs[1]) || (chosen[0] == docs[1] && chosen[1] == docs[0]));
}

}  // namespace
}  // namespace docscope_test
