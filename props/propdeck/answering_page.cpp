// The answering page: answer mode, rings clamped into the device's range,
// the ring pattern, and the ring-pattern tip.
#include "props/propdeck/answering_page.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"
#include "uikit/widgetlib/did_you_know_dialog.h"

namespace propdeck {
namespace {

constexpr int kAutomatic = 3235, kManual = 3236, kGroup = 3237, kGroupLabel = 3238, kRingsEdit = 3239,
              kRingsSpin = 3160, kPatternLabel = 3240, kPatternCombo = 3241, kTipButton = 3323;
constexpr UINT kBelowTitle = 3086, kBelowText = 3087, kAboveTitle = 3088, kAboveText = 3089;
// The ring patterns in the list's order, as the device's bit sets.
constexpr DWORD kPatterns[] = {7, 1, 2, 4, 6};
constexpr int kPatternCount = static_cast<int>(std::size(kPatterns));
// The tip: its picture, client key, help link, template and check box.
constexpr char kTipClient[] = "FaxAnswerRingPattern";
constexpr DWORD kTipHelpLink = 9970;
constexpr UINT kTipTemplate = 5700, kTipCheckBox = 12861;
constexpr WORD kDoubleClicked = 5;  // BN_DOUBLECLICKED
// These two are dialog units; OnInitDialog turns them into pixels with MapDialogRect before
// comparing or adding them to window sizes.
constexpr int kEditSpare = 15;  // dialog units the rings edit is wider than its arrows
constexpr int kEditRaise = 5;

// The two limits stand before the rings because SetSetting3 clamps against minimum_ and maximum_
// as they are at that moment.
const SettingDescriptor kDescriptors[] = {
    {kObjAnswerMode, 0, TRUE, 3042, TRUE}, {kObjRingsMin, 1, FALSE, 3082, TRUE},
    {kObjRingsMax, 2, FALSE, 3083, TRUE},  {kObjRings, 3, TRUE, 3043, TRUE},
    {kObjRingPattern, 4, TRUE, 3045, TRUE},
};
const tagNEBROLinkMapEntry kHelpMap[] = {{3235, 5130}, {3236, 5132}, {3239, 5134}, {3241, 5136}, {0, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CAnsweringPage, CGraphicsPage)
  ON_COMMAND(kAutomatic, OnModeClicked)
  ON_COMMAND(kManual, OnModeClicked)
  ON_COMMAND(kTipButton, OnTip)
  ON_CONTROL(kDoubleClicked, kTipButton, OnTip)
END_MESSAGE_MAP()

CAnsweringPage::CAnsweringPage()
    : CGraphicsPage(kAnsweringPageTemplate, 0, 5104, kHelpMap, kDescriptors, static_cast<int>(std::size(kDescriptors))) {}

CAnsweringPage::~CAnsweringPage() = default;

// A failed read counts as automatic. The setters keep two copies, the current value and the one
// read, and WriteSettings compares them to find what the user changed. Controls are touched only
// once the page is initialised; before that the value just waits in the member for OnInitDialog to
// show it.
int CAnsweringPage::SetSetting0(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting0(value, failed);
  automatic_ = failed ? true : static_cast<DWORD>(value) == kPmlOn;
  automatic_read_ = automatic_;
  if (IsInitialised()) ShowMode();
  return 0;
}

int CAnsweringPage::SetSetting1(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting1(value, failed);
  // A failed limit becomes 1; if both fail, the range is 1 to 1 and 1 is the one number accepted.
  minimum_ = failed ? 1 : static_cast<int>(static_cast<DWORD>(value));
  return 0;
}

int CAnsweringPage::SetSetting2(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting2(value, failed);
  maximum_ = failed ? 1 : static_cast<int>(static_cast<DWORD>(value));
  return 0;
}

int CAnsweringPage::SetSetting3(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting3(value, failed);
  // A range whose minimum lies above its maximum would refuse every
  // number on leaving the page; it counts as a failed read of both.
  if (minimum_ > maximum_) minimum_ = maximum_ = 1;
  rings_ = failed ? 1 : static_cast<int>(static_cast<DWORD>(value));
  // With a range of 2 to 9, a device value of 12 becomes 9. rings_read_ then takes the clamped
  // number as well, so clamping alone does not make WriteSettings send anything.
  rings_ = std::min(std::max(rings_, minimum_), maximum_);
  rings_read_ = rings_;
  if (IsInitialised()) ShowRings();
  return 0;
}

int CAnsweringPage::SetSetting4(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting4(value, failed);
  // pattern_ is an index into kPatterns, not the device's value: 4 gives index 3. A failed read or
  // a bit set outside the table, such as 3, shows entry 0. pattern_read_ becomes 0 too, so the
  // device keeps its value unless the user picks another entry or the setting is forced.
  pattern_ = 0;
  if (!failed) {
    const DWORD* found = std::find(std::begin(kPatterns), std::end(kPatterns), static_cast<DWORD>(value));
    if (found != std::end(kPatterns)) pattern_ = static_cast<int>(found - std::begin(kPatterns));
  }
  pattern_read_ = pattern_;
  if (IsInitialised()) SelectCombo(m_hWnd, kPatternCombo, pattern_);
  return 0;
}

void CAnsweringPage::ShowMode() {
  CheckRadioButton(m_hWnd, kAutomatic, kManual, automatic_ ? kAutomatic : kManual);
  // The rings and the pattern can be edited only with automatic answering.
  EnableItems(m_hWnd, {kGroup, kGroupLabel, kRingsEdit, kRingsSpin, kPatternLabel, kPatternCombo}, automatic_);
}

void CAnsweringPage::ShowRings() {
  SetDlgItemInt(m_hWnd, kRingsEdit, static_cast<UINT>(rings_), TRUE);
  // For UDM_SETRANGE the low word is the upper limit and the high word the lower one, hence
  // maximum_ first.
  HWND spin = ::GetDlgItem(m_hWnd, kRingsSpin);
  ::SendMessage(spin, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(maximum_), static_cast<WORD>(minimum_)));
  ::SendMessage(spin, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(rings_), 0));
}

BOOL CAnsweringPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  tip_button_ = std::make_unique<CBitmapPaletteButton>(ResourceModule(), kTipButtonBitmap);
  tip_button_->SubclassDlgItem(kTipButton, this);
  ShowMode();
  // The edit must show two digits beside its arrows.
  HWND edit = ::GetDlgItem(m_hWnd, kRingsEdit), spin = ::GetDlgItem(m_hWnd, kRingsSpin);
  RECT e{}, s{}, spare{0, 0, kEditSpare, kEditRaise};
  ::GetWindowRect(edit, &e);
  ::GetWindowRect(spin, &s);
  MapDialogRect(m_hWnd, &spare);
  // The width left beside the arrows is compared with the spare width in pixels. Only an edit that
  // is too narrow is resized, to the arrows' width plus the spare, and it then also grows in
  // height by spare.bottom.
  if ((e.right - e.left) - (s.right - s.left) < spare.right) {
    // GetWindowRect answers in screen coordinates, while SetWindowPos places a child relative to
    // its parent's client area, so the corner is converted first.
    POINT at{e.left, e.top};
    ::ScreenToClient(m_hWnd, &at);
    ::SetWindowPos(edit, HWND(), at.x, at.y, (s.right - s.left) + spare.right, e.bottom - e.top + spare.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  LimitItem(m_hWnd, kRingsEdit, 2);
  ::SendMessage(spin, UDM_SETBUDDY, edit.Value(), 0);
  ShowRings();
  // The strings must stay in the order of kPatterns, because the selected index is used directly
  // to look up the device value.
  FillCombo(m_hWnd, kPatternCombo, {3055, 3056, 3057, 3058, 3059});
  SelectCombo(m_hWnd, kPatternCombo, pattern_);
  return TRUE;
}

// Empty or non-numeric text gives 0, which OnKillActive refuses whenever the minimum is 1 or more.
int CAnsweringPage::TypedRings() const { return std::atoi(ItemText(m_hWnd, kRingsEdit, 30).c_str()); }

// Returning FALSE keeps the user on this page. With a range of 2 to 9, typing 12 shows the "above"
// message with 12 and 9, puts 9 in the edit and stays; a second attempt then passes. The check
// also runs in manual mode.
BOOL CAnsweringPage::OnKillActive() {
  int typed = TypedRings();
  if (typed >= minimum_ && typed <= maximum_) return CGraphicsPage::OnKillActive();
  bool below = typed < minimum_;
  int limit = below ? minimum_ : maximum_;
  ShowStop(m_hWnd, DeviceNumber(), LoadText(below ? kBelowTitle : kAboveTitle),
           FormatText(below ? kBelowText : kAboveText, typed, limit));
  SetDlgItemInt(m_hWnd, kRingsEdit, static_cast<UINT>(limit), TRUE);
  HWND edit = ::GetDlgItem(m_hWnd, kRingsEdit);
  // In manual mode the edit is disabled and cannot take the focus.
  if (::IsWindowEnabled(edit)) ::SetFocus(edit);
  return FALSE;
}

// Copies the controls into the members; nothing is sent to the device until WriteSettings. A page
// that was never initialised has no controls to read, so its members keep the values read from the
// device. The rings are clamped again here, so rings_ stays in range even if the typed number is
// not.
void CAnsweringPage::OnOK() {
  if (!IsInitialised()) return;
  automatic_ = Checked(m_hWnd, kAutomatic);
  rings_ = std::min(std::max(TypedRings(), minimum_), maximum_);
  pattern_ = ComboSelection(m_hWnd, kPatternCombo);
}

void CAnsweringPage::OnModeClicked() {
  // Goes by the button itself, because automatic_ does not follow a click until OnOK.
  EnableItems(m_hWnd, {kGroup, kGroupLabel, kRingsEdit, kRingsSpin, kPatternLabel, kPatternCombo},
              Checked(m_hWnd, kAutomatic));
}

void CAnsweringPage::OnTip() {
  // Asked for by the user: shown whatever the tips' state, without its check box.
  CDidYouKnowDialog tip(kTipPicture, this, kTipNoCheckBox, kTipClient, kTipHelpLink, 0, kTipTemplate, kTipCheckBox);
  tip.DoModal(TRUE);
}

// Sends a setting when it differs from the value read or when Forced asks for it regardless. The
// limits, settings 1 and 2, are only read and never sent.
void CAnsweringPage::WriteSettings() {
  if (!Client()) return;
  if (Forced(0) || automatic_ != automatic_read_) {
    vdiUIMSetPMLEnum(Client(), kObjAnswerMode, automatic_ ? kPmlOn : kPmlOff, SettingName(0).c_str());
  }
  if ((Forced(3) || rings_ != rings_read_) && rings_ >= minimum_ && rings_ <= maximum_) {
    vdiUIMSetPMLInteger(Client(), kObjRings, static_cast<DWORD>(rings_), SettingName(3).c_str());
  }
  // The index check protects the kPatterns lookup below from a selection outside the table.
  if ((Forced(4) || pattern_ != pattern_read_) && pattern_ >= 0 && pattern_ < kPatternCount) {
    vdiUIMSetPMLCollection(Client(), kObjRingPattern, kPatterns[pattern_], SettingName(4).c_str());
  }
}

}  // namespace propdeck
