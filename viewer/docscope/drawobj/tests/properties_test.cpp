// Each object's property dialog as a person answers it: what it shows and
// what the object takes from OK.
#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {
namespace {

namespace dlg = docscope::dlg;
using lumaro::dialog::ClickDlgItem;

// Opens property dialogs on objects of an open page and answers them from a script, then looks at
// what the object took. Edit installs the handler, calls OnEditProperties and returns the dialog's
// title, so the object can be checked as soon as Edit returns. What a dialog shows has to be
// copied out by the handler while the dialog is still open.
class PropertiesTest : public DrawObjTest {
 protected:
  void SetUp() override {
    DrawObjTest::SetUp();
    OpenPage("PROPS.TIF", "-size 300x200 xc:white -monochrome");
  }
  // Returns the pointer with its own type, so a test can create, add and keep an object in one
  // expression.
  template <class T>
  T* Add(T* object) {
    ActiveDoc()->AddObject(object);
    return object;
  }
  // Runs the object's properties with `act` answering; the dialog's title.
  std::string Edit(CDrawObj* object, std::function<void(HWND)> act) {
    std::string title;
    int shown = 0;
    Answer([&](HWND dialog) {
      char text[128] = {};
      GetWindowText(dialog, text, sizeof text);
      title = text;
      ++shown;
      act(dialog);
    });
    object->OnEditProperties(View());
    // An empty result means that no dialog came up, which is how the test of a picture without a
    // path reads it.
    return shown ? title : "";
  }
};

TEST_F(PropertiesTest, RectanglesHighlightsAndLines) {
  auto* box = Add(new CDrawRect(CRect(0, 0, 50, 50)));
  box->m_bBrush = TRUE;
  box->m_logbrush.lbColor = 0;
  // Starts as the failing value, so a dialog that never opens cannot pass the check below.
  bool black_checked = false;
  Edit(box, [&](HWND d) {
    black_checked = IsDlgButtonChecked(d, dlg::kFillBlack) == BST_CHECKED;
    ClickDlgItem(d, dlg::kFillWhite);
    ClickDlgItem(d, IDOK);
  });
  EXPECT_TRUE(black_checked) << "a black fill shows choice 2";
  EXPECT_TRUE(box->m_bBrush);
  EXPECT_EQ(box->m_logbrush.lbColor, 0xFFFFFFu) << "choice 1 is a white fill";

  auto* highlight = Add(new CDrawRect(CRect(0, 0, 50, 50)));
  highlight->m_nShape = kDrawHighlight;
  // A COLORREF holds red in its low byte, so 0x00FFFF is red plus green, which is yellow.
  highlight->m_logbrush.lbColor = 0x00FFFF;
  bool yellow_checked = false;
  EXPECT_EQ(Edit(highlight,
                 [&](HWND d) {
                   yellow_checked = IsDlgButtonChecked(d, dlg::kYellow) == BST_CHECKED;
                   ClickDlgItem(d, dlg::kGreen);
                   ClickDlgItem(d, IDOK);
                 }),
            "Highlight Properties");
  EXPECT_TRUE(yellow_checked);
  EXPECT_NE(highlight->m_logbrush.lbColor, 0x00FFFFu) << "the chosen colour taken";

  auto* line = Add(new CDrawRect(CRect(0, 0, 50, 50)));
  line->m_nShape = kDrawLine;
  line->SetLineWidth(4);
  std::string shown_width;
  EXPECT_EQ(Edit(line,
                 [&](HWND d) {
                   char text[16] = {};
                   GetDlgItemText(d, dlg::kWidthList, text, sizeof text);
                   shown_width = text;
                   // The start index -1 makes the search cover the whole list from its top. The
                   // match is by prefix, so the first entry that begins with 7 is selected.
                   SendDlgItemMessage(d, dlg::kWidthList, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>("7"));
                   ClickDlgItem(d, IDOK);
                 }),
            "Line Properties");
  EXPECT_EQ(shown_width, "4");
  EXPECT_EQ(line->m_logpen.lopnWidth.x, 7);
  EXPECT_EQ(line->m_logpen.lopnWidth.y, 7);
}

TEST_F(PropertiesTest, PicturesTextsAndFields) {
  auto* paste = Add(new CDrawBitmap(CRect(0, 0, 50, 50)));
  EXPECT_EQ(Edit(paste, [](HWND d) { ClickDlgItem(d, IDCANCEL); }), "") << "a picture without a path opens nothing";

  auto* text = Add(new CDrawText(CRect(0, 0, 100, 50), 2.0f));
  text->SetText("one", 1);
  Edit(text, [](HWND d) {
    SetDlgItemText(d, dlg::kSizeBox, "24");
    ClickDlgItem(d, IDOK);
  });
  EXPECT_EQ(text->m_strSize, "24");
  // The size entered is kept as text, while the display size is divided by the render scale: 24 /
  // 2.0 = 12. The line height follows from that, 12 x 1.4 = 16.8, rounded to 17.
  EXPECT_EQ(text->m_nDisplaySize, 12) << "24 at render scale 2.0";
  EXPECT_EQ(text->m_nLineHeight, 17) << "12 + 40 %, rounded";

  auto* field = Add(new CDrawCVField(CRect(0, 0, 100, 50), 1.0f));
  // Starts true for the same reason as the flags above: the check needs the dialog to have opened
  // and the control to be absent from it.
  bool has_contents = true;
  Edit(field, [&](HWND d) {
    has_contents = GetDlgItem(d, dlg::kTextEdit) != HWND();
    ClickDlgItem(d, IDCANCEL);
  });
  EXPECT_FALSE(has_contents) << "a cover field's dialog has no Contents box";
}

}  // namespace
}  // namespace docscope_test
