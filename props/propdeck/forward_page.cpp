// The forwarding page: the number and the two times from the device (or,
// while forwarding is off, the last ones from the device INI), the two
// date pickers, the leave-page checks and the writing on OK.
#include "props/propdeck/forward_page.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "props/propdeck/forward_dates.h"
#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

constexpr int kForwardBox = 3183, kNumberEdit = 3184, kNumberLabel = 3122, kStartPlace = 3105, kStopPlace = 3106;
constexpr int kFocusPlaceholders[] = {3114, 3115, 3116, 3117, 3119, 3121};
constexpr std::size_t kNumberField = 50;
constexpr UINT kStartCaption = 3151, kStopCaption = 3152;
constexpr UINT kNoNumberTitle = 3092, kNoNumberText = 3093, kPastTitle = 3094, kPastText = 3095,
               kOrderTitle = 3109, kOrderText = 3110;
constexpr char kSection[] = "Fax Forwarding";

const SettingDescriptor kDescriptors[] = {
    {kObjForwardNumber, 0, TRUE, 3034, TRUE},
    {kObjForwardStart, 1, TRUE, 3036, TRUE},
    {kObjForwardStop, 2, TRUE, 3037, TRUE},
};
const tagNEBROLinkMapEntry kHelpMap[] = {{3183, 5140}, {3184, 5142}, {3248, 5144}, {3250, 5145}, {3252, 5146},
                                         {3257, 5147}, {3259, 5148}, {3261, 5149}, {3263, 5150}, {3264, 5151},
                                         {3265, 5152}, {3266, 5153}, {3267, 5154}, {3268, 5155}, {0, 0}};

// The pickers' controls: caption, month title, previous and next month,
// day grid, then the month, day and year labels and edits, the date
// arrows, hour, minute and AM/PM edits, the time arrows, the separators.
struct PickerIds {
  UINT ids[23];
};
constexpr PickerIds kStartIds = {{3240, 3241, 3242, 3243, 3248, 3249, 3250, 3251, 3252, 3253, 3257, 3254, 0, 3259, 0,
                                  3261, 3263, 3255, 3256, 3258, 3260, 0, 0}};
constexpr PickerIds kStopIds = {{3240, 3241, 3242, 3243, 3264, 3249, 3265, 3251, 3266, 3253, 3267, 3254, 0, 3268, 0,
                                 3261, 3263, 3255, 3256, 3258, 3260, 0, 0}};

std::string DevIniFile(VdiClient client) {
  char path[MAX_PATH] = "";
  if (vdiGetDevIniFileName(client, path, sizeof path) < 0) return {};
  return path;
}

bool HasNonSpace(const std::string& text) { return text.find_first_not_of(' ') != std::string::npos; }

}  // namespace

BEGIN_MESSAGE_MAP(CForwardPage, CGraphicsPage)
  ON_COMMAND(kForwardBox, OnForwardClicked)
END_MESSAGE_MAP()

CForwardPage::CForwardPage()
    : CGraphicsPage(kForwardPageTemplate, 0, 5108, kHelpMap, kDescriptors, static_cast<int>(std::size(kDescriptors))),
      number_edit_(FALSE) {
  start_ = stop_ = start_read_ = stop_read_ = LocalNow();
}

CForwardPage::~CForwardPage() = default;

bool CForwardPage::Supported() const { return Client() && vdiDevGetInfo(Client(), kInfoFaxForwarding) == 1; }

int CForwardPage::SetSetting0(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting0(value, failed);
  number_ = failed ? std::string() : SettingText(value, kNumberField);
  number_read_ = number_;
  if (IsInitialised()) SetItemText(m_hWnd, kNumberEdit, number_);
  return 0;
}

int CForwardPage::SetSetting1(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting1(value, failed);
  start_ = failed ? LocalNow() : DecodeDate(reinterpret_cast<const BYTE*>(value));
  start_read_ = start_;
  if (IsInitialised() && start_picker_) start_picker_->SetDateAndTime(&start_);
  return 0;
}

int CForwardPage::SetSetting2(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting2(value, failed);
  stop_ = failed ? LocalNow() : DecodeDate(reinterpret_cast<const BYTE*>(value));
  stop_read_ = stop_;
  if (IsInitialised() && stop_picker_) stop_picker_->SetDateAndTime(&stop_);
  return 0;
}

void CForwardPage::EnableSettingNotifications() {
  if (Supported()) CGraphicsPage::EnableSettingNotifications();
}

int CForwardPage::OnSettingChanged(WORD object, SettingValue value) {
  return Supported() ? CGraphicsPage::OnSettingChanged(object, value) : DescriptorCount();
}

void CForwardPage::ReadSettings() {
  if (!Supported()) return;
  CGraphicsPage::ReadSettings();
  on_ = !number_.empty();
  if (on_) {
    if (Forced(1) || Forced(2)) stop_ = start_;
    std::time_t now = LocalSeconds(LocalNow());
    on_ = LocalSeconds(stop_) >= now && LocalSeconds(stop_) >= LocalSeconds(start_);
  } else {
    ReadOfferedValues();
  }
  if (IsInitialised()) ShowForwarding();
}

// The last number and times kept while forwarding was off; they are
// offered, not taken as the device's.
void CForwardPage::ReadOfferedValues() {
  std::string ini = DevIniFile(Client());
  if (ini.empty()) {
    number_.clear();
    start_ = stop_ = LocalNow();
    return;
  }
  std::array<char, 257> text{};
  GetPrivateProfileString(kSection, "PhoneNumber", "", text.data(), kNumberField + 1, ini.c_str());
  number_ = std::string(text.data(), ::strnlen(text.data(), kNumberField));
  GetPrivateProfileString(kSection, "StartTime", "", text.data(), static_cast<DWORD>(text.size()), ini.c_str());
  if (auto start = IniTime(text.data())) {
    start_ = *start;
    GetPrivateProfileString(kSection, "StopTime", "", text.data(), static_cast<DWORD>(text.size()), ini.c_str());
    auto stop = IniTime(text.data());
    stop_ = stop ? *stop : start_;
  } else {
    start_ = stop_ = LocalNow();
  }
}

void CForwardPage::WriteSettings() {
  if (!Supported()) return;
  if (!on_) {
    std::string ini = DevIniFile(Client());
    if (!ini.empty()) {
      char seconds[32];
      WritePrivateProfileString(kSection, "PhoneNumber", number_.c_str(), ini.c_str());
      std::snprintf(seconds, sizeof seconds, "%ld", static_cast<long>(LocalSeconds(start_)));
      WritePrivateProfileString(kSection, "StartTime", seconds, ini.c_str());
      std::snprintf(seconds, sizeof seconds, "%ld", static_cast<long>(LocalSeconds(stop_)));
      WritePrivateProfileString(kSection, "StopTime", seconds, ini.c_str());
    }
  }
  std::string store = on_ ? number_ : std::string();
  if (Forced(0) || store != number_read_) {
    vdiUIMSetPMLString(Client(), kObjForwardNumber, store.c_str(), nullptr, SettingName(0).c_str());
  }
  // Forwarding off: both times become the zero date.
  DeviceDate start_bytes = on_ ? EncodeDate(start_) : kZeroDate;
  DeviceDate stop_bytes = on_ ? EncodeDate(stop_) : kZeroDate;
  std::tm start_written = DecodeDate(start_bytes.data()), stop_written = DecodeDate(stop_bytes.data());
  if (Forced(1) || LocalSeconds(start_written) != LocalSeconds(start_read_)) {
    vdiUIMSetPMLBinary(Client(), kObjForwardStart, start_bytes.data(), start_bytes.size(), nullptr,
                       SettingName(1).c_str());
  }
  if (Forced(2) || LocalSeconds(stop_written) != LocalSeconds(stop_read_)) {
    vdiUIMSetPMLBinary(Client(), kObjForwardStop, stop_bytes.data(), stop_bytes.size(), nullptr,
                       SettingName(2).c_str());
  }
}

std::unique_ptr<CCalendarDialog> CForwardPage::MakePicker(UINT template_id, int place, UINT caption,
                                                          const std::tm& when) {
  const PickerIds& p = template_id == kStartPickerTemplate ? kStartIds : kStopIds;
  auto picker = std::make_unique<CCalendarDialog>(
      template_id, p.ids[0], p.ids[1], p.ids[2], p.ids[3], p.ids[4], p.ids[5], p.ids[6], p.ids[7], p.ids[8], p.ids[9],
      p.ids[10], p.ids[11], p.ids[12], p.ids[13], p.ids[14], p.ids[15], p.ids[16], p.ids[17], p.ids[18], p.ids[19],
      p.ids[20], p.ids[21], p.ids[22], this, FALSE);
  if (!picker->CreateCalendar()) return picker;
  picker->SetCaption(LoadText(caption).c_str());
  std::tm copy = when;
  picker->SetDateAndTime(&copy);
  RECT r{};
  ::GetWindowRect(::GetDlgItem(m_hWnd, place), &r);
  POINT at{r.left, r.top};
  ::ScreenToClient(m_hWnd, &at);
  ::SetWindowPos(picker->m_hWnd, HWND(), at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return picker;
}

BOOL CForwardPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  number_edit_.SubclassDlgItem(kNumberEdit, this);
  number_edit_.ConfigureMercury(Client() ? vdiDevGetInfo(Client(), kInfoMercury) : FALSE);
  for (int id : kFocusPlaceholders) {
    if (HWND placeholder = ::GetDlgItem(m_hWnd, id)) ::DestroyWindow(placeholder);
  }
  start_picker_ = MakePicker(kStartPickerTemplate, kStartPlace, kStartCaption, start_);
  stop_picker_ = MakePicker(kStopPickerTemplate, kStopPlace, kStopCaption, stop_);
  LimitItem(m_hWnd, kNumberEdit, static_cast<int>(kNumberField));
  ShowForwarding();
  return TRUE;
}

void CForwardPage::ShowForwarding() {
  SetItemText(m_hWnd, kNumberEdit, number_);
  if (start_picker_) start_picker_->SetDateAndTime(&start_);
  if (stop_picker_) stop_picker_->SetDateAndTime(&stop_);
  SetCheck(m_hWnd, kForwardBox, on_);
  OnForwardClicked();
}

void CForwardPage::OnForwardClicked() {
  bool on = Checked(m_hWnd, kForwardBox);
  EnableItems(m_hWnd, {kNumberLabel, kNumberEdit}, on);
  if (start_picker_ && start_picker_->m_hWnd) start_picker_->SetEnable(on);
  if (stop_picker_ && stop_picker_->m_hWnd) stop_picker_->SetEnable(on);
}

std::time_t CForwardPage::PickerTime(CCalendarDialog* picker, const std::tm& fallback) const {
  if (!picker || !picker->m_hWnd) return LocalSeconds(fallback);
  std::time_t t = 0;
  picker->GetDateAndTime(&t);
  return t;
}

BOOL CForwardPage::OnKillActive() {
  if (!Checked(m_hWnd, kForwardBox)) return CGraphicsPage::OnKillActive();
  if (!HasNonSpace(ItemText(m_hWnd, kNumberEdit, static_cast<int>(kNumberField)))) {
    ShowStop(m_hWnd, DeviceNumber(), LoadText(kNoNumberTitle), LoadText(kNoNumberText));
    ::SetFocus(::GetDlgItem(m_hWnd, kNumberEdit));
    return FALSE;
  }
  std::time_t start = PickerTime(start_picker_.get(), start_), stop = PickerTime(stop_picker_.get(), stop_);
  if (stop < LocalSeconds(LocalNow())) {
    ShowStop(m_hWnd, DeviceNumber(), LoadText(kPastTitle), LoadText(kPastText));
    return FALSE;
  }
  if (stop < start) {
    ShowStop(m_hWnd, DeviceNumber(), LoadText(kOrderTitle), LoadText(kOrderText));
    return FALSE;
  }
  return CGraphicsPage::OnKillActive();
}

void CForwardPage::OnOK() {
  if (!IsInitialised()) return;
  number_ = ItemText(m_hWnd, kNumberEdit, static_cast<int>(kNumberField));
  on_ = Checked(m_hWnd, kForwardBox);
  if (start_picker_ && start_picker_->m_hWnd) start_picker_->GetDateAndTime(&start_);
  if (stop_picker_ && stop_picker_->m_hWnd) stop_picker_->GetDateAndTime(&stop_);
}

// OK or Cancel from a control of the page (Enter in a picker) is the sheet's.
BOOL CForwardPage::OnCommand(WPARAM wparam, LPARAM lparam) {
  WORD id = LOWORD(static_cast<DWORD>(wparam));
  if ((id == IDOK || id == IDCANCEL) && lparam && m_pSheet) {
    m_pSheet->PostMessage(WM_COMMAND, wparam, 0);
    return TRUE;
  }
  return CGraphicsPage::OnCommand(wparam, lparam);
}

BOOL CForwardPage::IsForwardingActive() const {
  if (!Supported()) return FALSE;
  std::time_t now = LocalSeconds(LocalNow());
  if (!IsInitialised()) return on_ && LocalSeconds(start_) <= now ? TRUE : FALSE;
  std::time_t start = PickerTime(start_picker_.get(), start_), stop = PickerTime(stop_picker_.get(), stop_);
  return stop >= now && start <= now && stop >= start && Checked(m_hWnd, kForwardBox) ? TRUE : FALSE;
}

std::string CForwardPage::GetForwardNumber() const {
  if (!Supported()) return {};
  return IsInitialised() ? ItemText(m_hWnd, kNumberEdit, static_cast<int>(kNumberField)) : number_;
}

}  // namespace propdeck
