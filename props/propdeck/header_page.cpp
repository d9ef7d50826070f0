// The header page: the device's fax header and the cover page's details.
#include "props/propdeck/header_page.h"

#include <array>
#include <cstring>
#include <iterator>

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

// Edits six texts kept in two places: the header name and number in the device, the four sender
// details in the product INI. The base's read delivers the device values through the two setters,
// and ReadSettings then adds the INI values. OnInitDialog copies the members into the controls,
// OnOK copies them back, and WriteSettings stores the members. The page can therefore be read and
// written without ever having been opened.
constexpr int kNameEdit = 3166, kNumberEdit = 3167, kUserEdit = 3168, kFaxEdit = 3169, kCompanyEdit = 3170,
              kVoiceEdit = 3171;
// Field lengths without their terminators.
constexpr int kNameField = 25, kNumberField = 20, kUserField = 65, kFaxField = 50, kCompanyField = 64,
              kVoiceField = 50;
constexpr UINT kNoNumberTitle = 3098, kNoNumberText = 3099;
constexpr char kSection[] = "Setup";

// Row order matters: WriteSettings passes 0 for the name and 1 for the number to Forced and
// SettingName.
const SettingDescriptor kDescriptors[] = {
    {kObjHeaderName, 0, TRUE, 3020, FALSE},
    {kObjHeaderNumber, 1, TRUE, 3021, FALSE},
};
const tagNEBROLinkMapEntry kHelpMap[] = {{3166, 5040}, {3167, 5038}, {3168, 5036}, {3169, 5042},
                                         {3170, 5044}, {3171, 5046}, {0, 0}};

std::string ProdIniFile(VdiClient client) {
  char path[MAX_PATH] = "";
  if (vdiGetProdIniFileName(client, path, sizeof path) < 0) return {};
  return path;
}

// The size passed includes the terminator: a 20-character field asks for 21 bytes and gets at most
// 20 characters. The longest field, 65, fits well within the buffer.
std::string IniText(const std::string& ini, const char* key, const std::string& fallback, int field) {
  std::array<char, 257> text{};
  GetPrivateProfileString(kSection, key, fallback.c_str(), text.data(), static_cast<DWORD>(field + 1), ini.c_str());
  return std::string(text.data(), ::strnlen(text.data(), static_cast<std::size_t>(field)));
}

}  // namespace

CHeaderPage::CHeaderPage()
    : CGraphicsPage(kHeaderPageTemplate, 0, 5008, kHelpMap, kDescriptors, static_cast<int>(std::size(kDescriptors))) {}

int CHeaderPage::SetSetting0(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting0(value, failed);
  name_ = failed ? std::string() : SettingText(value, kNameField);
  // The value as read moves along with the value, so a change reported by the device does not
  // count as the user's edit in WriteSettings.
  name_read_ = name_;
  if (IsInitialised()) SetItemText(m_hWnd, kNameEdit, name_);
  return 0;
}

int CHeaderPage::SetSetting1(SettingValue value, BOOL failed) {
  CGraphicsPage::SetSetting1(value, failed);
  number_ = failed ? std::string() : SettingText(value, kNumberField);
  number_read_ = number_;
  if (IsInitialised()) SetItemText(m_hWnd, kNumberEdit, number_);
  return 0;
}

void CHeaderPage::ReadSettings() {
  CGraphicsPage::ReadSettings();
  std::string ini = Client() ? ProdIniFile(Client()) : std::string();
  if (ini.empty()) return;
  // The base read has to come first, since the header name and number stand in for a missing
  // UserName and FaxNumber.
  user_ = IniText(ini, "UserName", name_, kUserField);
  fax_ = IniText(ini, "FaxNumber", number_, kFaxField);
  company_ = IniText(ini, "Company", "", kCompanyField);
  voice_ = IniText(ini, "VoiceNumber", "", kVoiceField);
  if (IsInitialised()) {
    SetItemText(m_hWnd, kUserEdit, user_);
    SetItemText(m_hWnd, kFaxEdit, fax_);
    SetItemText(m_hWnd, kCompanyEdit, company_);
    SetItemText(m_hWnd, kVoiceEdit, voice_);
  }
}

BOOL CHeaderPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  name_edit_.SubclassDlgItem(kNameEdit, this);
  number_edit_.SubclassDlgItem(kNumberEdit, this);
  const struct {
    int id;
    int field;
    const std::string& text;
  } edits[] = {{kNameEdit, kNameField, name_},   {kNumberEdit, kNumberField, number_},
               {kUserEdit, kUserField, user_},   {kFaxEdit, kFaxField, fax_},
               {kCompanyEdit, kCompanyField, company_}, {kVoiceEdit, kVoiceField, voice_}};
  for (const auto& e : edits) {
    LimitItem(m_hWnd, e.id, e.field);
    SetItemText(m_hWnd, e.id, e.text);
  }
  return TRUE;
}

BOOL CHeaderPage::OnKillActive() {
  std::string number = ItemText(m_hWnd, kNumberEdit, kNumberField);
  // An empty number and one of spaces only, such as three blanks, both count as missing; FALSE
  // keeps the user on this page.
  if (number.find_first_not_of(' ') == std::string::npos) {
    ShowStop(m_hWnd, DeviceNumber(), LoadText(kNoNumberTitle), LoadText(kNoNumberText));
    return FALSE;
  }
  return CGraphicsPage::OnKillActive();
}

void CHeaderPage::OnOK() {
  // A page that was never opened has no controls to read, so its members keep the values from
  // ReadSettings.
  if (!IsInitialised()) return;
  name_ = ItemText(m_hWnd, kNameEdit, kNameField);
  number_ = ItemText(m_hWnd, kNumberEdit, kNumberField);
  user_ = ItemText(m_hWnd, kUserEdit, kUserField);
  fax_ = ItemText(m_hWnd, kFaxEdit, kFaxField);
  company_ = ItemText(m_hWnd, kCompanyEdit, kCompanyField);
  voice_ = ItemText(m_hWnd, kVoiceEdit, kVoiceField);
}

void CHeaderPage::WriteSettings() {
  if (!Client()) return;
  if (Forced(0) || name_ != name_read_) {
    vdiUIMSetPMLString(Client(), kObjHeaderName, name_.c_str(), nullptr, SettingName(0).c_str());
  }
  // A failed read sets the force flag and leaves number_ empty. The last test then keeps an empty
  // number from being sent to the device.
  if ((Forced(1) || number_ != number_read_) && !number_.empty()) {
    vdiUIMSetPMLString(Client(), kObjHeaderNumber, number_.c_str(), nullptr, SettingName(1).c_str());
  }
  std::string ini = ProdIniFile(Client());
  if (ini.empty()) return;
  WritePrivateProfileString(kSection, "UserName", user_.c_str(), ini.c_str());
  WritePrivateProfileString(kSection, "FaxNumber", fax_.c_str(), ini.c_str());
  WritePrivateProfileString(kSection, "Company", company_.c_str(), ini.c_str());
  WritePrivateProfileString(kSection, "VoiceNumber", voice_.c_str(), ini.c_str());
}

}  // namespace propdeck
