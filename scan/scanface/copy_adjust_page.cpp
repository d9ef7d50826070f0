// The copy sheet's adjustments page: brightness, copy quality, and the
// percentage kept in step across its edit, its slider and the presets.
#include <cstdio>

#include "scan/scanface/copy_pages.h"
#include "scan/scanface/scanface.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/scanface_module.h"
#include "scan/scanface/slider_place.h"

namespace scanface {
namespace {

// Carries the copy adjustments from the record to the controls and back. The constructor asks the
// device for the percentage range and presets, OnInitDialog builds the controls and shows the
// record, and only OnOK writes to it. A change in the edit, slider or preset list is passed on to
// the other two, with updating_ set so that the program's own changes are not taken for typing.
// The shared flags are read again at each activation, because the settings page may have changed
// them.
constexpr WORD kInfoFullPage = 30, kInfoLetterToA4 = 29, kInfoA4ToLetter = 28, kInfoLegalToLetter = 27,
               kInfoCopyRange = 24;
constexpr int kPercentLimit = 3;
// Percentage points between ticks, and the slider's page step. LabelValues in copy_rules.cpp steps
// by its own grid of 25; the two must agree for labels to sit on ticks.
constexpr LONG kGrid = 25;
constexpr int kLabelHeight = 10, kLabelGap = 2;

const tagNEBROLinkMapEntry kAdjustLinks[] = {{8388, 3034}, {8389, 3036}, {8390, 3038}, {8373, 3030},
                                            {8366, 3028}, {8372, 3020}, {8374, 3032}, {0, 0}};
// Indexed by the record's quality: 0 best, 1 normal, 2 fast. OnInitDialog and OnOK both depend on
// this order.
constexpr int kQualityRadios[] = {kBestRadio, kNormalRadio, kFastRadio};

// The format comes from a string resource and must take exactly one int. Text beyond 127
// characters is cut.
std::string Formatted(UINT format_id, LONG value) {
  char text[128] = "";
  std::snprintf(text, sizeof text, LoadText(format_id).c_str(), static_cast<int>(value));
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCopyAdjustPage, CVornePropertyPage)
  ON_MESSAGE(WM_HSCROLL, OnHScroll)
  ON_CONTROL(EN_CHANGE, kPercentEdit, OnPercentTyped)
  ON_CONTROL(EN_KILLFOCUS, kPercentEdit, OnPercentLeft)
  ON_CONTROL(CBN_SELCHANGE, kPresetList, OnPreset)
  ON_COMMAND(kQualityInfoButton, OnQualityInfo)
END_MESSAGE_MAP()

CCopyAdjustPage::CCopyAdjustPage(CopySettings& record, DWORD device, CopySheetFlags& flags)
    : CVornePropertyPage(kCopyAdjustTemplate, device, kCopyAdjustHelpLink, kAdjustLinks, nullptr, FALSE),
      record_(record),
      flags_(flags),
      device_("Copy U/I", device),
      quality_info_(ResourceModule(), kBmpInfoButton) {
  VdiClient c = device_.client();
  // Without a client the range falls back to 25 to 400 and the presets keep their defaults from
  // the class. Slot 0 is not asked for and stays 100.
  range_ = PercentRangeOf(c ? vdiDevGetInfo(c, kInfoCopyRange) : 0, c != 0);
  if (c) {
    presets_[1] = static_cast<LONG>(vdiDevGetInfo(c, kInfoFullPage));
    presets_[2] = static_cast<LONG>(vdiDevGetInfo(c, kInfoLetterToA4));
    presets_[3] = static_cast<LONG>(vdiDevGetInfo(c, kInfoA4ToLetter));
    presets_[4] = static_cast<LONG>(vdiDevGetInfo(c, kInfoLegalToLetter));
  }
}

CCopyAdjustPage::~CCopyAdjustPage() {
  while (!labels_.IsEmpty()) {
    // MakeLabels allocates the labels with new and the page owns them, so each window is destroyed
    // before its object is deleted.
    CWnd* label = labels_.RemoveHead();
    label->DestroyWindow();
    delete label;
  }
}

BOOL CCopyAdjustPage::OnInitDialog() {
  // Row i must be preset i: OnPreset uses the selected row as an index into presets_, and
  // ShowPercent selects the index MatchPreset returns.
  HWND presets = ::GetDlgItem(m_hWnd, kPresetList);
  for (int i = 0; i < kPresetCount; ++i)
    ::SendMessage(presets, CB_ADDSTRING, 0,
                  reinterpret_cast<LPARAM>(Formatted(kStrPresets + static_cast<UINT>(i), presets_[i]).c_str()));
  CVornePropertyPage::OnInitDialog();
  quality_info_.SubclassDlgItem(kQualityInfoButton, this);
  HMODULE resources = ResourceModule();
  if (CWnd* place = GetDlgItem(kAdjustProductPicture))
    product_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpProduct, kBmpProductMask,
                                                   CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  if (CWnd* place = GetDlgItem(kCopyLighten))
    lighten_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpLighten, 0,
                                                   CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  if (CWnd* place = GetDlgItem(kCopyDarken))
    darken_.reset(CBitmapPaletteWnd::AddBitmapWnd(resources, this, place, kBmpDarken, 0,
                                                  CBitmapPaletteWnd::ATTACH_CENTER, 0, 0));
  // The page carries on if this slider cannot be made; OnOK checks for its window before reading a
  // position.
  if (MakeSliderInPlace(this, kCopyBrightness, brightness_)) {
    brightness_.SetRange(0, 4);
    brightness_.SetPageSize(1);
    brightness_.SetPos(record_.brightness);
  }
  if (MakeSliderInPlace(this, kPercentSlider, percent_slider_)) {
    // Range and tick spacing come before MakeLabels, which reads tick positions back from the
    // slider.
    percent_slider_.SetRange(range_.low, range_.high);
    percent_slider_.SetTicFreq(kGrid);
    percent_slider_.SetPageSize(kGrid);
    MakeLabels();
  }
  percent_edit_.SubclassDlgItem(kPercentEdit, this);
  ::SendMessage(::GetDlgItem(m_hWnd, kPercentEdit), EM_LIMITTEXT, kPercentLimit, 0);
  // Comes after the edit, slider and presets are set up, as it writes to all three. A recorded 500
  // in a range of 25 to 400 is shown as 400.
  ShowPercent(ClampPercent(record_.percent, range_), true, true);
  LONG quality = record_.quality >= 0 && record_.quality <= 2 ? record_.quality : 1;
  ::CheckRadioButton(m_hWnd, kBestRadio, kFastRadio, kQualityRadios[quality]);
  return TRUE;
}

// "%d%%" under the slider for each labelled value, centred under its tick;
// a value off the tick grid is placed by extrapolating from the label before.
void CCopyAdjustPage::MakeLabels() {
  RECT channel{}, placed{};
  percent_slider_.GetChannelRect(&channel);
  ::GetWindowRect(percent_slider_.m_hWnd, &placed);
  // Channel and tick positions are relative to the slider, but the labels are children of the
  // page, so this origin is added to each.
  POINT origin{placed.left, placed.top};
  ::ScreenToClient(m_hWnd, &origin);
  int left = channel.left + 2, right = channel.right - 3;
  // PercentRangeOf only lets through ranges with low below high, so the divisor is not zero.
  double per_percent = static_cast<double>(right - left) / static_cast<double>(range_.high - range_.low);
  HFONT font = HFONT::FromValue(static_cast<uint32_t>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
  int top = origin.y + (placed.bottom - placed.top) + kLabelGap;
  int previous_x = left;
  LONG previous_value = range_.low;
  for (LONG value : LabelValues(range_)) {
    int x = 0;
    if (value == range_.low) {
      x = left;
    } else if (value == range_.high) {
      x = right;
    } else {
      // GetTicPos leaves out the first and last tick, hence the - 1 and the separate ends above.
      // From a low of 25, value 100 is (75 / 25) - 1 = 2, the third inner tick after 50 and 75.
      int tick = (value - range_.low) % kGrid == 0 ? percent_slider_.GetTicPos((value - range_.low) / kGrid - 1) : -1;
      x = tick >= 0 ? tick : previous_x + static_cast<int>((value - previous_value) * per_percent);
    }
    previous_x = x;
    previous_value = value;
    std::string text = Formatted(kStrPercentLabel, value);
    // An estimate of 7 pixels a character plus 4, not a measurement: "100%" gets 32 and starts 16
    // left of its tick.
    int width = static_cast<int>(text.size()) * 7 + 4;
    auto* label = new CStatic;
    RECT r{origin.x + x - width / 2, top, origin.x + x - width / 2 + width, top + kLabelHeight + 4};
    if (!label->Create(text.c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER, r, this)) {
      delete label;
      continue;
    }
    label->SendMessage(WM_SETFONT, font.Value(), FALSE);
    labels_.AddTail(label);
  }
}

// `edit` and `slider` choose which controls are written, so the one the user is moving can be left
// alone. Setting the edit's text raises EN_CHANGE, which updating_ makes OnPercentTyped ignore. A
// percentage that matches no preset selects -1, which clears the list's selection.
void CCopyAdjustPage::ShowPercent(LONG percent, bool edit, bool slider) {
  updating_ = true;
  if (edit) SetDlgItemText(m_hWnd, kPercentEdit, std::to_string(percent).c_str());
  if (slider) ::SendDlgItemMessage(m_hWnd, kPercentSlider, TBM_SETPOS, TRUE, percent);
  ::SendDlgItemMessage(m_hWnd, kPresetList, CB_SETCURSEL, static_cast<WPARAM>(MatchPreset(presets_, percent)), 0);
  updating_ = false;
}

// An empty edit counts as the low end and text without a leading number as 0. The result is not
// clamped; that is left to the callers.
LONG CCopyAdjustPage::TypedPercent() const {
  char text[8] = "";
  GetDlgItemText(m_hWnd, kPercentEdit, text, sizeof text);
  return text[0] ? static_cast<LONG>(std::strtol(text, nullptr, 10)) : range_.low;
}

LRESULT CCopyAdjustPage::OnHScroll(WPARAM, LPARAM lparam) {
  HWND slider = ::GetDlgItem(m_hWnd, kPercentSlider);
  // The brightness slider scrolls horizontally too, and its messages must not change the
  // percentage.
  if (HWND::FromValue(static_cast<uint32_t>(lparam)) != slider) return 0;
  ShowPercent(static_cast<LONG>(::SendMessage(slider, TBM_GETPOS, 0, 0)), true, false);
  return 0;
}

void CCopyAdjustPage::OnPercentTyped() {
  if (updating_) return;
  // The edit itself is not corrected here, as the number may be half typed: on the way to 150 it
  // reads 1 and 15 while the slider waits at the low end. OnPercentLeft clamps the text once the
  // focus goes.
  LONG typed = TypedPercent();
  updating_ = true;
  ::SendDlgItemMessage(m_hWnd, kPercentSlider, TBM_SETPOS, TRUE, ClampPercent(typed, range_));
  ::SendDlgItemMessage(m_hWnd, kPresetList, CB_SETCURSEL, static_cast<WPARAM>(MatchPreset(presets_, typed)), 0);
  updating_ = false;
}

void CCopyAdjustPage::OnPercentLeft() { ShowPercent(ClampPercent(TypedPercent(), range_), true, true); }

void CCopyAdjustPage::OnPreset() {
  auto at = ::SendDlgItemMessage(m_hWnd, kPresetList, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers -1 when nothing is selected.
  if (at < 0 || at >= kPresetCount) return;
  ShowPercent(ClampPercent(presets_[at], range_), true, true);
}

void CCopyAdjustPage::OnQualityInfo() { InfoDotModalDialog(ResourceModule(), kBmpQualityInfo, 0, kQualityInfoLink, m_hWnd); }

BOOL CCopyAdjustPage::OnSetActive() {
  BOOL result = CVornePropertyPage::OnSetActive();
  for (int id : {kBestRadio, kNormalRadio, kFastRadio, kQualityGroup, kQualityInfoButton, kQualityInfoText})
    ::ShowWindow(::GetDlgItem(m_hWnd, id), flags_.quality_shown ? SW_SHOW : SW_HIDE);
  // The choice moves to normal before fast is disabled, so no disabled button stays checked.
  // Allowing fast again does not bring the earlier choice back.
  if (!flags_.fast_allowed) {
    if (::IsDlgButtonChecked(m_hWnd, kFastRadio) == BST_CHECKED)
      ::CheckRadioButton(m_hWnd, kBestRadio, kFastRadio, kNormalRadio);
    ::EnableWindow(::GetDlgItem(m_hWnd, kFastRadio), FALSE);
  } else {
    ::EnableWindow(::GetDlgItem(m_hWnd, kFastRadio), TRUE);
  }
  return result;
}

void CCopyAdjustPage::OnOK() {
  if (brightness_.m_hWnd) record_.brightness = brightness_.GetPos();
  // Read from the edit and clamped again, because OK can come before the edit has lost the focus.
  record_.percent = ClampPercent(TypedPercent(), range_);
  record_.quality = 1;
  for (int i = 0; i < 3; ++i)
    if (::IsDlgButtonChecked(m_hWnd, kQualityRadios[i]) == BST_CHECKED) record_.quality = i;
  // The radios follow fast_allowed only when this page is activated, and the flag may have changed
  // since.
  if (record_.quality == 2 && !flags_.fast_allowed) record_.quality = 1;
  CVornePropertyPage::OnOK();
}

}  // namespace scanface
