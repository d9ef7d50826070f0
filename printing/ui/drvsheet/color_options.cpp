// The grayscale and colour options dialogs: the colour level on a
// five-step slider.
#include "platform/dialog/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/resources.h"
#include "platform/paint/icons.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/color_page.h"
#include "printing/ui/drvsheet/sheet_app.h"

namespace {

constexpr int kLevelSlider = 517;
constexpr int kDefaultsButton = 247;
// Both ends count, so 0 to 4 gives five positions with 2 in the middle.
constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 4;
constexpr int kMiddleLevel = 2;

}  // namespace

BEGIN_MESSAGE_MAP(C_ColorLevelDialog, CSheetDialog)
  ON_COMMAND(kHelpButton, OnHelp)
  ON_COMMAND(kDefaultsButton, OnDefaults)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

C_ColorLevelDialog::C_ColorLevelDialog(UINT templateId, DWORD mode, std::uint32_t printerIndex, COLORUI* color,
                                       const std::u16string& helpFile, CWnd* parent)
    : CSheetDialog(templateId, parent), helpFile_(helpFile), color_(color), printerIndex_(printerIndex),
      mode_(mode) {}

void C_ColorLevelDialog::DoDataExchange(CDataExchange* dx) {
  CSheetDialog::DoDataExchange(dx);
  // Ties slider_ to the control's window; OnOK reads the position through it.
  DDX_Control(dx, kLevelSlider, slider_);
}

BOOL C_ColorLevelDialog::OnInitDialog() {
  CSheetDialog::OnInitDialog();
  ::SendDlgItemMessage(m_hWnd, kLevelSlider, TBM_SETRANGE, TRUE, MAKELONG(kLowestLevel, kHighestLevel));
  // A stored level outside the steps shows the nearest end.
  const int level = color_->Level > kHighestLevel ? kHighestLevel : static_cast<int>(color_->Level);
  ::SendDlgItemMessage(m_hWnd, kLevelSlider, TBM_SETPOS, TRUE, level);
  // The derived class decides: C_ColorOptions hides Help when there is no help file, C_GrayOptions
  // keeps the button.
  if (HidesHelpWithoutFile() && helpFile_.empty()) ::ShowWindow(::GetDlgItem(m_hWnd, kHelpButton), SW_HIDE);
  // Without permission the controls hear they are disabled, yet stay enabled.
  if ((mode_ & kModeNoPermission) != 0) SendMessageToDescendants(WM_ENABLE, FALSE, 0);
  picture_.Adopt(LoadBitmap(SheetResources(), MAKEINTRESOURCE(kPagePictureBitmap)));
  return TRUE;
}

void C_ColorLevelDialog::OnOK() {
  // The only place where this dialog changes the record, so closing it without OK keeps the old
  // level. The position is read before the base class ends the dialog. A stored level of 7 was
  // shown as 4, so OK writes 4 even if the slider was not moved.
  color_->Level = static_cast<std::uint32_t>(slider_.GetPos());
  CSheetDialog::OnOK();
}

void C_GrayOptions::OnOK() {
  UpdateData(TRUE);
  C_ColorLevelDialog::OnOK();
}

// Moves the slider only; the middle level reaches the record when the user presses OK.
void C_ColorLevelDialog::OnDefaults() {
  ::SendDlgItemMessage(m_hWnd, kLevelSlider, TBM_SETPOS, TRUE, kMiddleLevel);
  UpdateData(FALSE);
}

// The link depends on the derived class: 2114 for grayscale, 2110 for colour.
void C_ColorLevelDialog::OnHelp() { MonDoNebroLink(0, HelpLinkId(), m_hWnd); }

LRESULT C_ColorLevelDialog::OnDrawItem(WPARAM, LPARAM lparam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  // Messages for other controls get the default handling.
  if (!item || item->CtlID != kPagePictureControl) return Default();
  picture_.DrawTrans(item->hDC, item->rcItem);
  return TRUE;
}
