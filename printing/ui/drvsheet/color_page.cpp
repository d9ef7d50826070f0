// The colour page.
#include "printing/ui/drvsheet/color_page.h"

#include <memory>

#include "platform/dialog/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/resources.h"
#include "platform/paint/icons.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/sheet_app.h"

namespace {

constexpr int kGrayCheck = 509;
constexpr int kSpareCheck = 510;
// The radio exchange counts buttons in their group order, not by number, so 512 gives 0 and 506
// gives 1.
constexpr int kAutomaticRadio = 512;  // mode group: automatic, manual
constexpr int kManualRadio = 506;
constexpr int kOptionsButton = 508;
constexpr int kColorPictureControl = 511;
constexpr int kColorPictureBitmap = 132;
constexpr int kDefaultsButton = 247;
constexpr std::uint32_t kHelpLink = 2108;

// Pairs a control with its help link. HelpTable returns a bare pointer without a length, so the
// zero row must stay last.
constexpr HelpLink kHelpTable[] = {
    {kAutomaticRadio, 2160}, {kManualRadio, 2162}, {kOptionsButton, 2164}, {kGrayCheck, 2166},
    {kSpareCheck, 2168},     {371, 2124},          {351, 2124},            {370, 2126},
    {350, 2126},             {372, 2128},          {352, 2128},            {kDefaultsButton, 2130},
    {kHelpButton, 2108},     {503, 0},             {0, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(C_ColorPage, C_QXUIPropPage)
  ON_COMMAND(kOptionsButton, OnOptions)
  ON_COMMAND(kAutomaticRadio, OnAutomatic)
  ON_COMMAND(kManualRadio, OnManual)
  ON_COMMAND(kDefaultsButton, OnDefaults)
  ON_COMMAND(kHelpButton, OnHelp)
  ON_MESSAGE(WM_DRAWITEM, OnDrawPicture)
END_MESSAGE_MAP()

C_ColorPage::C_ColorPage(DWORD mode, std::uint32_t printerIndex, COLORUI* color, const std::u16string& helpFile)
    : C_QXUIPropPage(mode, kColorTemplate, helpFile), color_(color), printerIndex_(printerIndex) {
  // The record's values are reduced to 0 or 1 for the check boxes and the radio group. A Mode
  // other than 1 counts as automatic: a stored 7 shows as automatic, and applying the page writes
  // 0.
  gray_ = color_->Gray != 0 ? 1 : 0;
  spareCheck_ = color_->SpareCheck != 0 ? 1 : 0;
  colorMode_ = color_->Mode == 1 ? 1 : 0;
}

void C_ColorPage::DoDataExchange(CDataExchange* dx) {
  C_QXUIPropPage::DoDataExchange(dx);
  DDX_Check(dx, kGrayCheck, gray_);
  DDX_Check(dx, kSpareCheck, spareCheck_);
  DDX_Radio(dx, kAutomaticRadio, colorMode_);
}

BOOL C_ColorPage::OnInitDialog() {
  C_QXUIPropPage::OnInitDialog();
  ::EnableWindow(::GetDlgItem(m_hWnd, kOptionsButton), colorMode_ == 1 ? TRUE : FALSE);
  ::ShowWindow(::GetDlgItem(m_hWnd, kSpareCheck), SW_HIDE);
  if (HelpFile().empty()) ::ShowWindow(::GetDlgItem(m_hWnd, kHelpButton), SW_HIDE);
  colorPicture_.Adopt(LoadBitmap(SheetResources(), MAKEINTRESOURCE(kColorPictureBitmap)));
  return TRUE;
}

void C_ColorPage::OnAutomatic() {
  // Brings the clicked radio button into colorMode_ first; the test below would otherwise see the
  // previous choice.
  UpdateData(TRUE);
  if (colorMode_ == 0) ::EnableWindow(::GetDlgItem(m_hWnd, kOptionsButton), FALSE);
}

void C_ColorPage::OnManual() {
  UpdateData(TRUE);
  if (colorMode_ == 1) ::EnableWindow(::GetDlgItem(m_hWnd, kOptionsButton), TRUE);
}

// The dialog gets the page's own record, so a level confirmed there with OK is stored at once,
// without waiting for this page's OnApply.
void C_ColorPage::OnOptions() {
  UpdateData(TRUE);
  // Shown without a parent window.
  std::unique_ptr<C_ColorLevelDialog> dialog;
  // The check box decides, as it stands now and not as last applied, because UpdateData has just
  // refreshed gray_.
  if (gray_)
    dialog = std::make_unique<C_GrayOptions>(mode_, printerIndex_, color_, HelpFile(), nullptr);
  else
    dialog = std::make_unique<C_ColorOptions>(mode_, printerIndex_, color_, HelpFile(), nullptr);
  dialog->DoModal();
}

BOOL C_ColorPage::OnApply() {
  // When changes are not allowed the record stays as it was, but the result is still reported and
  // the base class still runs.
  if (MayChange()) {
    UpdateData(TRUE);
    color_->Gray = static_cast<std::uint32_t>(gray_);
    // The spare check box is hidden in OnInitDialog, yet its value still travels from the record
    // to the control and back.
    color_->SpareCheck = static_cast<std::uint32_t>(spareCheck_);
    color_->Mode = static_cast<std::uint32_t>(colorMode_ == 1 ? 1 : 0);
  }
  ReportResult();
  return C_QXUIPropPage::OnApply();
}

// Resets the page, not the record, which changes on apply; the level is left alone.
void C_ColorPage::OnDefaults() {
  gray_ = 0;
  colorMode_ = 0;
  spareCheck_ = 0;
  // Must come before OnAutomatic, which reads the controls back into the fields: in the other
  // order the old settings would overwrite the reset. OnAutomatic then finds mode 0 and disables
  // Options.
  UpdateData(FALSE);
  OnAutomatic();
}

void C_ColorPage::OnHelp() { MonDoNebroLink(0, kHelpLink, m_hWnd); }

const HelpLink* C_ColorPage::HelpTable() const { return kHelpTable; }

LRESULT C_ColorPage::OnDrawPicture(WPARAM wparam, LPARAM lparam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  if (item && item->CtlID == kColorPictureControl) {
    colorPicture_.DrawTrans(item->hDC, item->rcItem);
    return TRUE;
  }
  // Other owner-drawn controls are left to the inherited handler.
  return OnDrawItem(wparam, lparam);
}
