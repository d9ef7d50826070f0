// Loading and storing the wizard's answers. Device objects (by table index):
// 31 header number and 32 header name (text, no terminator), 45 outside-line
// handling and 46 answer mode (2 bytes), 48 rings to answer (4-byte
// integer), 51 ring pattern (4-byte collection); little-endian values.
#include "fax/control/faxprimer/fax_setup_data.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/devgate_utils.h"
#include "fax/control/faxprimer/resource_ids.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace faxprimer {
namespace {

constexpr const char* kSetup = "Setup";
constexpr int kIniValueMax = 256;
constexpr int kHeaderNumberMax = 21;
constexpr int kHeaderNameMax = 26;
constexpr DWORD kObjHeaderNumber = 31, kObjHeaderName = 32, kObjOutsideLine = 45, kObjAnswerMode = 46,
                kObjRingsToAnswer = 48, kObjRingPattern = 51;
constexpr WORD kInfoCommunicates = 1, kInfoOutsideLine = 17;
constexpr const char* kWindowsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

CString Cut(const CString& text, int length) { return text.GetLength() > length ? text.Left(length) : text; }

CString RegistrationValue(LPCSTR name) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kWindowsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
  char value[257] = "";
  DWORD size = 256;
  DWORD type = 0;
  LONG r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS) return "";
  value[256] = '\0';
  return value;
}

std::string DigitsOf(const CString& text) {
  std::string digits;
  for (char c : text.Str())
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

}  // namespace

BOOL IniBool(LPCSTR text, BOOL default_value) {
  switch (std::toupper(static_cast<unsigned char>(text ? text[0] : 0))) {
    case '0':
    case 'F':
    case 'N': return FALSE;
    case '1':
    case 'T':
    case 'Y': return TRUE;
    default: return default_value;
  }
}

bool CFaxSetupData::Reachable() const {
  return m_client && m_registration && vdiDevGetInfo(m_client, kInfoCommunicates) != 0;
}

bool CFaxSetupData::NumbersMatch() const {
  if (m_strFaxNumber.IsEmpty() || m_strVoiceNumber.IsEmpty()) return false;
  return DigitsOf(m_strFaxNumber) == DigitsOf(m_strVoiceNumber);
}

void CFaxSetupData::BuildPaths() {
  char data_dir[261] = "";
  // An unreadable DataDir leaves the path as it was: never a file at a root.
  if (GetRegStringEx(kRegModelEnv, 0, "DataDir", data_dir, 256, kMacroFlags) > 0 && data_dir[0])
    m_strDeviceFile = CString(data_dir) + "\\QXLM_REG.INI";
  char ini[261] = "";
  if (m_client && vdiGetProdIniFileName(m_client, ini, 260) > 0) m_strProdIni = ini;
}

CString CFaxSetupData::SetupValue(LPCSTR key) const {
  if (m_strProdIni.IsEmpty()) return "";
  char value[kIniValueMax + 1] = "";
  GetPrivateProfileString(kSetup, key, "", value, sizeof value, m_strProdIni);
  return value;
}

BOOL CFaxSetupData::SetupBool(LPCSTR key, BOOL default_value) const { return IniBool(SetupValue(key), default_value); }

void CFaxSetupData::WriteSetup(LPCSTR key, LPCSTR value) const {
  if (!m_strProdIni.IsEmpty()) WritePrivateProfileString(kSetup, key, value, m_strProdIni);
}

void CFaxSetupData::WriteDeviceFile(LPCSTR key, LPCSTR value) const {
  if (m_strDeviceFile.IsEmpty()) return;
  char section[32];
  std::snprintf(section, sizeof section, "Device: %ld", static_cast<long>(m_lDevID));
  WritePrivateProfileString(section, key, value, m_strDeviceFile);
}

bool CFaxSetupData::ReadObject(DWORD index, void* value, DWORD size) const {
  BYTE type = 0;
  DWORD length = 0;
  return vdiPMLGetObjectValue(m_client, index, value, size, &type, &length) >= 0;
}

CString CFaxSetupData::ReadTextObject(DWORD index) const {
  char raw[257] = {};
  if (!ReadObject(index, raw, 256)) return "";
  char text[257];
  CopyCountedStr(raw, text, 256);
  return text;
}

void CFaxSetupData::WriteTextObject(DWORD index, const CString& text, int max_length) const {
  char device_text[257] = "";
  ReplaceDbcsChars(text, device_text, 256);
  device_text[max_length] = '\0';
  vdiPMLSetObjectValue(m_client, index, device_text, kPmlValueString, static_cast<DWORD>(std::strlen(device_text)),
                       nullptr, 0, nullptr);
}

void CFaxSetupData::WriteObject(DWORD index, BYTE type, DWORD value, DWORD size) const {
  BYTE bytes[4];
  lumaro::StoreLE32(bytes, value);
  vdiPMLSetObjectValue(m_client, index, bytes, type, size, nullptr, 0, nullptr);
}

void CFaxSetupData::Load() {
  BuildPaths();
  bool reachable = Reachable();
  m_strName = SetupValue("TTIName");
  if (m_strName.IsEmpty() && reachable) m_strName = ReadTextObject(kObjHeaderName);
  if (m_strName.IsEmpty()) m_strName = Cut(RegistrationValue("RegisteredOwner"), kHeaderNameMax);
  m_strCompany = SetupValue("Company");
  if (m_strCompany.IsEmpty()) m_strCompany = RegistrationValue("RegisteredOrganization");
  m_bSeparateLine = SetupBool("DedicatedLine", TRUE);
  m_bAnsweringMachine = SetupBool("TAM", FALSE);
  m_bPCModem = SetupBool("Modem", FALSE);

  m_bDistinctiveRing = TRUE;
  BYTE pattern[4] = {};
  if (reachable && ReadObject(kObjRingPattern, pattern, sizeof pattern)) {
    DWORD value = lumaro::LoadLE32(pattern);
    // A value the table does not list counts as all rings.
    m_nRingPattern = kAllRingsIndex;
    for (int i = 0; i < 5; ++i)
      if (kRingPatterns[i] == value) m_nRingPattern = i;
    if (kRingPatterns[m_nRingPattern] == 7) m_bDistinctiveRing = FALSE;
  }
  if (reachable) m_strFaxNumber = ReadTextObject(kObjHeaderNumber);
  if (m_strFaxNumber.IsEmpty()) m_strFaxNumber = SetupValue("FaxNumber");
  m_strVoiceNumber = (m_bSeparateLine || m_bDistinctiveRing) ? SetupValue("VoiceNumber") : m_strFaxNumber;
  if (m_client) {
    m_bOutsideLineOffered = static_cast<LONG>(vdiDevGetInfo(m_client, kInfoOutsideLine)) > 0;
    BYTE outside[2] = {};
    if (m_bOutsideLineOffered && reachable && ReadObject(kObjOutsideLine, outside, sizeof outside))
      m_bOutsideLine = lumaro::LoadLE16(outside) == 2;
  }
}

void CFaxSetupData::SendFaxDataToDevice() {
  BuildPaths();
  CString name = Cut(m_strName, kIniValueMax);
  WriteSetup("UserName", name);
  WriteSetup("TTIName", name);
  WriteDeviceFile("UserName", name);
  WriteSetup("Company", Cut(m_strCompany, kIniValueMax));
  const char* dedicated = m_bSeparateLine ? "1" : "0";
  const char* distinctive = m_bDistinctiveRing ? "1" : "0";
  const char* tam = m_bAnsweringMachine ? "1" : "0";
  const char* modem = m_bPCModem ? "1" : "0";
  WriteSetup("DedicatedLine", dedicated);
  WriteSetup("DistinctiveRing", distinctive);
  WriteSetup("TAM", tam);
  WriteSetup("Modem", modem);
  WriteDeviceFile("DedicatedLine", dedicated);
  WriteDeviceFile("DistinctiveRing", distinctive);
  WriteDeviceFile("TAM", tam);
  WriteDeviceFile("Modem", modem);
  CString fax = Cut(m_strFaxNumber, kIniValueMax);
  WriteSetup("FaxNumber", fax);
  WriteSetup("TTIFaxNumber", fax);
  WriteDeviceFile("FaxNumber", fax);
  WriteSetup("VoiceNumber", Cut(m_strVoiceNumber, kIniValueMax));
  WriteDeviceFile("SoftwareVersion", "A.07.16.01");

  const char* flag = "TRUE";
  if (Reachable()) {
    WriteObject(kObjRingsToAnswer, kPmlValueInteger, static_cast<DWORD>(m_nRingsToAnswer), 4);
    char rings[16];
    std::snprintf(rings, sizeof rings, "%d", static_cast<int>(m_nRingsToAnswer));
    WriteSetup("RingsToAnswer", rings);
    WriteObject(kObjAnswerMode, kPmlValueEnumeration, m_bAutoAnswer ? 2 : 1, 2);
    WriteTextObject(kObjHeaderNumber, m_strFaxNumber, kHeaderNumberMax);
    WriteTextObject(kObjHeaderName, m_strName, kHeaderNameMax);
    if (!m_bDistinctiveRing) m_nRingPattern = kAllRingsIndex;
    int index = m_nRingPattern >= 0 && m_nRingPattern < 5 ? m_nRingPattern : kAllRingsIndex;
    WriteObject(kObjRingPattern, kPmlValueCollection, kRingPatterns[index], 4);
    WriteObject(kObjOutsideLine, kPmlValueEnumeration, m_bOutsideLineOffered && m_bOutsideLine ? 2 : 1, 2);
    flag = "FALSE";
  }
  SetRegString(kRegModelEnv, 0, "SendFaxDataToDevice", flag);
}

}  // namespace faxprimer
