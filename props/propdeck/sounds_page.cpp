// The volume page: four levels as radio buttons, and the two beeps.
#include "props/propdeck/sounds_page.h"

#include <iterator>

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"

namespace propdeck {
namespace {

// Keeps the volume as an index from 0 to 3, which is both the place in kLevels and the radio's
// offset from kOff. The SetSetting methods take values from the device, remember them as read, and
// update the controls if the page is already up. OnOK collects the controls, and WriteSettings
// sends only what is forced or differs from the value read.
constexpr int kOff = 3172, kLoud = 3175, kRingsBox = 3176, kBeepBox = 3177;
constexpr DWORD kLevels[] = {0, 33, 67, 100};
constexpr int kDefaultVolume = 2;

// The second field picks the SetSetting method; WriteSettings uses the same numbers, 0 to 2, with
// Forced and SettingName, so the three must be changed together.
const SettingDescriptor kDescriptors[] = {
    {kObjSoundVolume, 0, TRUE, 3063, TRUE},
    {kObjFaxRings, 1, TRUE, 3065, TRUE},
    {kObjButtonsBeep, 2, TRUE, 3066, TRUE},
};
const tagNEBROLinkMapEntry kHelpMap[] = {{3172, 2020}, {3173, 2022}, {3174, 2024}, {3175, 2026},
                                         {3176, 2028}, {3177, 2030}, {0, 0}};

}  // namespace

CSoundsPage::CSoundsPage()
    : CGraphicsPage(kSoundsPageTemplate, 0, 2000, kHelpMap, kDescriptors, static_cast<int>(std::size(kDescriptors))) {}

int CSoundsPage::VolumeIndex(DWORD level) {
  for (int i = 0; i < static_cast<int>(std::size(kLevels)); ++i)
    if (kLevels[i] >= level) return i;
  // Reached only above 100: level 34 stops at 67 and gives 2, while 150 passes every entry and
  // gets the default.
  return kDefaultVolume;
}

int CSoundsPage::SetSetting0(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting0(value, failed);
  volume_ = failed ? kDefaultVolume : VolumeIndex(static_cast<DWORD>(value));
  // The index is remembered, not the level: a device at 50 shows as 2, and unless forced or
  // changed, 67 is not written over it.
  volume_read_ = volume_;
  if (IsInitialised()) {
    HWND focus = GetFocus();
    ShowVolume();
    // The focus follows the check when it sat on a radio now cleared.
    for (int id = kOff; id <= kLoud; ++id)
      if (focus == ::GetDlgItem(m_hWnd, id) && id != kOff + volume_) ::SetFocus(::GetDlgItem(m_hWnd, kOff + volume_));
    // Checking a radio from code sends no BN_CLICKED, so OnCommand would not refresh the beep
    // boxes.
    RefreshEnabling();
  }
  return 0;
}

int CSoundsPage::SetSetting1(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting1(value, failed);
  // A failed read shows the box as on, the same as the member's initial value.
  rings_ = failed || static_cast<DWORD>(value) == kPmlOn;
  rings_read_ = rings_;
  if (IsInitialised()) SetCheck(m_hWnd, kRingsBox, rings_);
  return 0;
}

int CSoundsPage::SetSetting2(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting2(value, failed);
  beeps_ = failed || static_cast<DWORD>(value) == kPmlOn;
  beeps_read_ = beeps_;
  if (IsInitialised()) SetCheck(m_hWnd, kBeepBox, beeps_);
  return 0;
}

void CSoundsPage::WriteSettings() {
  if (!Client()) return;
  // The range test guards the index into kLevels on the next line.
  if ((Forced(0) || volume_ != volume_read_) && volume_ >= 0 && volume_ < static_cast<int>(std::size(kLevels)))
    vdiUIMSetPMLInteger(Client(), kObjSoundVolume, kLevels[volume_], SettingName(0).c_str());
  if (Forced(1) || rings_ != rings_read_)
    vdiUIMSetPMLEnum(Client(), kObjFaxRings, rings_ ? kPmlOn : kPmlOff, SettingName(1).c_str());
  if (Forced(2) || beeps_ != beeps_read_)
    vdiUIMSetPMLEnum(Client(), kObjButtonsBeep, beeps_ ? kPmlOn : kPmlOff, SettingName(2).c_str());
}

void CSoundsPage::ShowVolume() { CheckRadioButton(m_hWnd, kOff, kLoud, kOff + volume_); }

void CSoundsPage::RefreshEnabling() {
  bool sound = !Checked(m_hWnd, kOff);
  EnableItems(m_hWnd, {kRingsBox, kBeepBox}, sound);
}

BOOL CSoundsPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  ShowVolume();
  SetCheck(m_hWnd, kRingsBox, rings_);
  SetCheck(m_hWnd, kBeepBox, beeps_);
  // Must follow ShowVolume, since it looks at the Off radio and not at volume_.
  RefreshEnabling();
  return TRUE;
}

BOOL CSoundsPage::OnCommand(WPARAM wparam, LPARAM lparam) {
  BOOL handled = CGraphicsPage::OnCommand(wparam, lparam);
  if (HIWORD(wparam) == BN_CLICKED) RefreshEnabling();
  return handled;
}

void CSoundsPage::OnOK() {
  if (!IsInitialised()) return;
  // Stands if no radio is checked; otherwise button 3174 gives 2, which WriteSettings sends as 67.
  volume_ = kDefaultVolume;
  for (int id = kOff; id <= kLoud; ++id)
    if (Checked(m_hWnd, id)) {
      volume_ = id - kOff;
      break;
    }
  rings_ = Checked(m_hWnd, kRingsBox);
  beeps_ = Checked(m_hWnd, kBeepBox);
}

}  // namespace propdeck
