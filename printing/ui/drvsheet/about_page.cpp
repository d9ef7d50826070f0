// The about page: the model's text in control 576, its picture drawn
// centred and transparent in control 577.
#include "printing/ui/drvsheet/about_page.h"

#include "platform/dialog/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/resources.h"
#include "platform/paint/icons.h"
#include "printing/ui/drvsheet/sheet_app.h"

namespace {

struct AboutRow {
  std::uint32_t index;
  AboutModel model;
};

// Each row is the printer index, then string and picture. Rows may share a string and differ in
// picture, as 27 and 28 do with 556.
constexpr AboutRow kAboutRows[] = {
    {14, {542, 340}}, {15, {543, 340}}, {16, {544, 340}}, {20, {548, 340}}, {21, {549, 101}},
    {24, {553, 340}}, {25, {554, 340}}, {26, {555, 340}}, {27, {556, 101}}, {28, {556, 340}},
    {29, {557, 101}}, {30, {558, 104}}, {31, {559, 104}}, {32, {560, 340}}, {33, {561, 340}},
    {34, {562, 340}}, {35, {563, 340}}, {36, {564, 340}}, {38, {839, 340}},
};
constexpr AboutModel kOtherModel{838, 340};

}  // namespace

// Index 21 gives {549, 101}; index 17 has no row and gives {838, 340}.
AboutModel AboutModelOf(std::uint32_t printerIndex) {
  for (const AboutRow& row : kAboutRows)
    if (row.index == printerIndex) return row.model;
  return kOtherModel;
}

BEGIN_MESSAGE_MAP(C_AboutPage, C_QXUIPropPage)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

C_AboutPage::C_AboutPage(std::uint32_t printerIndex)
    : C_QXUIPropPage(0, kAboutTemplate, u""), printerIndex_(printerIndex) {
  const AboutModel model = AboutModelOf(printerIndex);
  char text[256] = {};
  // The text is fetched before any window exists and kept until OnInitDialog shows it. If the
  // string can't be loaded, modelText_ stays empty; the buffer holds at most 255 characters and
  // the terminator.
  if (LoadString(SheetResources(), model.modelString, text, sizeof text) > 0) modelText_ = text;
  pictureId_ = model.picture;
}

// pictureId_ stays 0 here, so OnInitDialog loads no bitmap.
C_AboutPage::C_AboutPage() : C_QXUIPropPage(0, kAboutTemplate, u"") {}

C_AboutPage::~C_AboutPage() { modelPicture_.DeleteObject(); }

BOOL C_AboutPage::OnInitDialog() {
  C_QXUIPropPage::OnInitDialog();
  ::SetDlgItemText(m_hWnd, kAboutModelControl, modelText_.c_str());
  // modelPicture_ takes the bitmap over, and the destructor deletes it.
  if (pictureId_ != 0) modelPicture_.Adopt(LoadBitmap(SheetResources(), MAKEINTRESOURCE(pictureId_)));
  return TRUE;
}

LRESULT C_AboutPage::OnDrawItem(WPARAM wparam, LPARAM lparam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  // Only the picture control is drawn here; a null item or another control goes to the base class.
  if (!item || item->CtlID != static_cast<UINT>(kAboutPictureControl)) return C_QXUIPropPage::OnDrawItem(wparam, lparam);
  modelPicture_.DrawTrans(item->hDC, item->rcItem);
  return TRUE;
}

BOOL C_AboutPage::OnApply() {
  UpdateData(TRUE);
  ReportResult();
  return C_QXUIPropPage::OnApply();
}
