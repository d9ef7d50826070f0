// The dialing page: redial boxes with their count lines, tone or pulse,
// PBX, and the masked Mercury number.
#include "props/propdeck/dialing_page.h"

#include <iterator>

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

constexpr int kBusyBox = 3161, kNoAnswerBox = 3162, kBusyCount = 3269, kNoAnswerCount = 3272, kTone = 3163,
              kPulse = 3164, kPbxBox = 3165, kMercuryLabel = 3271, kMercuryEdit = 3270;
// Bits of one value: both boxes on gives 3.
constexpr DWORD kRedialNoAnswer = 0x1, kRedialBusy = 0x2;
constexpr DWORD kDialTone = 1, kDialPulse = 2;
constexpr UINT kCountText = 3091, kMercuryMask = 3108;
// Used both as the edit's typing limit and as the length for reading the number, so the two agree.
constexpr std::size_t kMercuryField = 35;

const SettingDescriptor kDescriptors[] = {
    {kObjRedial, 0, TRUE, 3017, TRUE},     {kObjDialType, 1, FALSE, 3018, TRUE},
    {kObjPbx, 2, TRUE, 3019, TRUE},        {kObjBusyRedials, 3, FALSE, 3090, TRUE},
    {kObjMercury, 4, TRUE, 3107, TRUE},
};
const tagNEBROLinkMapEntry kHelpMap[] = {{3161, 5024}, {3162, 5026}, {3163, 5028}, {3164, 5030}, {3165, 5032}, {0, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CDialingPage, CGraphicsPage)
  ON_COMMAND(kBusyBox, OnRedialClicked)
  ON_COMMAND(kNoAnswerBox, OnRedialClicked)
END_MESSAGE_MAP()

CDialingPage::CDialingPage()
    : CGraphicsPage(kDialingPageTemplate, 0, 5004, kHelpMap, kDescriptors, static_cast<int>(std::size(kDescriptors))),
      mercury_edit_(TRUE) {}

// A failed read counts as redial on busy only. Bits other than the two known ones are dropped from
// both copies, so a device value of 7 is held as 3 and is not by itself taken for a change.
int CDialingPage::SetSetting0(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting0(value, failed);
  redial_ = failed ? kRedialBusy : static_cast<DWORD>(value) & (kRedialBusy | kRedialNoAnswer);
  redial_read_ = redial_;
  if (IsInitialised()) {
    SetCheck(m_hWnd, kBusyBox, redial_ & kRedialBusy);
    SetCheck(m_hWnd, kNoAnswerBox, redial_ & kRedialNoAnswer);
    ShowCounts();
  }
  return 0;
}

int CDialingPage::SetSetting1(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting1(value, failed);
  // Anything but the pulse value, a failed read included, counts as tone.
  pulse_ = !failed && static_cast<DWORD>(value) == kDialPulse;
  pulse_read_ = pulse_;
  if (IsInitialised()) ShowDialType();
  return 0;
}

int CDialingPage::SetSetting2(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting2(value, failed);
  pbx_ = !failed && static_cast<DWORD>(value) == kPmlOn;
  pbx_read_ = pbx_;
  if (IsInitialised()) {
    ShowItem(m_hWnd, kPbxBox, Has(kInfoOutsideLine));
    SetCheck(m_hWnd, kPbxBox, pbx_);
  }
  return 0;
}

int CDialingPage::SetSetting3(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting3(value, failed);
  // This count is only shown, never written back; the page has no control to edit it.
  busy_count_ = failed ? 1 : static_cast<int>(static_cast<DWORD>(value));
  if (IsInitialised()) ShowCounts();
  return 0;
}

int CDialingPage::SetSetting4(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting4(value, failed);
  // A failed read leaves both copies empty, so an untouched field does not overwrite the device's
  // number unless the setting is forced.
  mercury_ = failed ? std::string() : SettingText(value, kMercuryField);
  mercury_read_ = mercury_;
  if (IsInitialised() && Has(kInfoMercury)) SetItemText(m_hWnd, kMercuryEdit, mercury_);
  return 0;
}

// A line under each redial box that is on: the busy count from the device's
// object, the no-answer count from its parameter, read each time.
void CDialingPage::ShowCounts() {
  // Goes by the check boxes, not by redial_, so it follows a click at once. Callers that load
  // redial_ must therefore set the boxes first. A box that is off gets an empty line.
  SetItemText(m_hWnd, kBusyCount, Checked(m_hWnd, kBusyBox) ? FormatText(kCountText, busy_count_) : "");
  std::string no_answer;
  if (Checked(m_hWnd, kNoAnswerBox)) {
    // Starts at 0, which is the count shown when there is no client.
    WORD count = 0;
    if (Client()) vdiParmGetInt(Client(), kParmNoAnswerRedials, &count);
    no_answer = FormatText(kCountText, count);
  }
  SetItemText(m_hWnd, kNoAnswerCount, no_answer);
}

void CDialingPage::ShowDialType() {
  int cleared = pulse_ ? kTone : kPulse;
  // If the focus sits on the button about to be cleared, it moves along with the check, so the
  // keyboard stays on the chosen button and not on the one just switched off.
  bool had_focus = ::GetFocus() == ::GetDlgItem(m_hWnd, cleared);
  CheckRadioButton(m_hWnd, kTone, kPulse, pulse_ ? kPulse : kTone);
  if (had_focus) ::SetFocus(::GetDlgItem(m_hWnd, pulse_ ? kPulse : kTone));
}

// Shows whatever the setters stored before the window existed. The redial boxes are set before
// ShowCounts, which reads them.
BOOL CDialingPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  SetCheck(m_hWnd, kBusyBox, redial_ & kRedialBusy);
  SetCheck(m_hWnd, kNoAnswerBox, redial_ & kRedialNoAnswer);
  ShowCounts();
  ShowDialType();
  bool no_pbx = !Client() || vdiDevGetInfo(Client(), kInfoOutsideLine) == 0;
  ShowItem(m_hWnd, kPbxBox, !no_pbx);
  SetCheck(m_hWnd, kPbxBox, pbx_);
  mercury_edit_.SubclassDlgItem(kMercuryEdit, this);
  std::string mask = LoadText(kMercuryMask);
  // The mask is the first character of the loaded string, or an asterisk when that string is
  // empty. It changes only what is drawn: the edit still holds the real number, which OnOK reads
  // back.
  SendDlgItemMessage(m_hWnd, kMercuryEdit, EM_SETPASSWORDCHAR, mask.empty() ? '*' : mask[0], 0);
  LimitItem(m_hWnd, kMercuryEdit, static_cast<int>(kMercuryField));
  // The label and the edit appear only for a device that reports the feature, and OnOK and
  // WriteSettings test the same item before using the number.
  bool mercury = Has(kInfoMercury);
  ShowItem(m_hWnd, kMercuryLabel, mercury);
  ShowItem(m_hWnd, kMercuryEdit, mercury);
  if (mercury) SetItemText(m_hWnd, kMercuryEdit, mercury_);
  return TRUE;
}

void CDialingPage::OnRedialClicked() { ShowCounts(); }

void CDialingPage::OnOK() {
  if (!IsInitialised()) return;
  // Builds the same bits SetSetting0 takes apart: no answer alone gives 1, busy alone 2, both 3,
  // neither 0.
  redial_ = (Checked(m_hWnd, kNoAnswerBox) ? kRedialNoAnswer : 0) | (Checked(m_hWnd, kBusyBox) ? kRedialBusy : 0);
  // Pulse needs its own button on and the tone button off; with neither on, the result is tone.
  pulse_ = !Checked(m_hWnd, kTone) && Checked(m_hWnd, kPulse);
  // Without the feature the member keeps the value read, so a hidden control cannot look like a
  // change.
  if (Has(kInfoOutsideLine)) pbx_ = Checked(m_hWnd, kPbxBox);
  if (Has(kInfoMercury)) mercury_ = ItemText(m_hWnd, kMercuryEdit, static_cast<int>(kMercuryField));
}

// Sends what differs from the value read, or what Forced names. Nothing is written for setting 3,
// the busy count. For the PBX option and the Mercury number the device's support is tested first,
// so even a forced write is skipped on a device without them.
void CDialingPage::WriteSettings() {
  if (!Client()) return;
  if (Forced(0) || redial_ != redial_read_) {
    vdiUIMSetPMLCollection(Client(), kObjRedial, redial_, SettingName(0).c_str());
  }
  if (Forced(1) || pulse_ != pulse_read_) {
    vdiUIMSetPMLEnum(Client(), kObjDialType, pulse_ ? kDialPulse : kDialTone, SettingName(1).c_str());
  }
  if (Has(kInfoOutsideLine) && (Forced(2) || pbx_ != pbx_read_)) {
    vdiUIMSetPMLEnum(Client(), kObjPbx, pbx_ ? kPmlOn : kPmlOff, SettingName(2).c_str());
  }
  if (Has(kInfoMercury) && (Forced(4) || mercury_ != mercury_read_)) {
    vdiUIMSetPMLString(Client(), kObjMercury, mercury_.c_str(), nullptr, SettingName(4).c_str());
  }
}

}  // namespace propdeck
