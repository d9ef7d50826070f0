#include "scan/twainshim/identity_profile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "scan/twainshim/shim_state.h"
#include "scan/twainshim/trace_names.h"

namespace twainshim {
namespace {

// By value: the identity's fields are packed, so a 32-bit one may lie unaligned.
template <class Field>
Field ReadNumber(const char* key, Field current) {
  return static_cast<Field>(GetPrivateProfileInt(kIdentitySection, key, static_cast<INT>(current), State().productIni));
}

void ReadText(const char* key, TW_STR32& field) {
  char text[sizeof(TW_STR32)] = "";  // at most 33 characters and the terminator
  GetIniStringEx(kIdentitySection, key, text, sizeof text, State().productIni, kExpandFlags);
  CopyStringN(field, text, sizeof field);
}

void WriteNumber(const char* key, unsigned value) {
  WritePrivateProfileString(kIdentitySection, key, std::to_string(value).c_str(), State().productIni);
}

void WriteText(const char* key, const TW_STR32& field) {
  std::string text(field, strnlen(field, sizeof field));
  WritePrivateProfileString(kIdentitySection, key, text.c_str(), State().productIni);
}

// "13     ; English (USA)": the number, the blanks and the code's name.
void WriteCode(const char* key, const char* format, unsigned code, const std::map<unsigned, std::string>& names) {
  char text[120];
  std::snprintf(text, sizeof text, format, code, NameOf(names, code).c_str());
  WritePrivateProfileString(kIdentitySection, key, text, State().productIni);
}

}  // namespace

bool ReadIniIdentity(TW_IDENTITY& id) {
  id.Version.MajorNum = ReadNumber("VersionMajorNum", id.Version.MajorNum);
  id.Version.MinorNum = ReadNumber("VersionMinorNum", id.Version.MinorNum);
  id.Version.Language = ReadNumber("VersionLanguage", id.Version.Language);
  id.Version.Country = ReadNumber("VersionCountry", id.Version.Country);
  ReadText("VersionInfo", id.Version.Info);
  id.ProtocolMajor = ReadNumber("ProtocolMajor", id.ProtocolMajor);
  id.ProtocolMinor = ReadNumber("ProtocolMinor", id.ProtocolMinor);
  ReadText("Manufacturer", id.Manufacturer);
  ReadText("ProductFamily", id.ProductFamily);
  ReadText("ProductName", id.ProductName);
  id.SupportedGroups = ReadNumber("SupportedGroups", id.SupportedGroups);
  return id.Manufacturer[0] && id.ProductName[0] && id.Version.Language && id.Version.Country && id.ProtocolMajor &&
         id.ProtocolMinor && id.SupportedGroups;
}

void SaveIdentity(const TW_IDENTITY& id) {
  const NameTables& n = Names();
  WriteNumber("VersionMajorNum", id.Version.MajorNum);
  WriteNumber("VersionMinorNum", id.Version.MinorNum);
  WriteCode("VersionLanguage", "%d     ; %s", id.Version.Language, n.languages);
  WriteCode("VersionCountry", "%d       ; %s", id.Version.Country, n.countries);
  WriteText("VersionInfo", id.Version.Info);
  WriteNumber("ProtocolMajor", id.ProtocolMajor);
  WriteNumber("ProtocolMinor", id.ProtocolMinor);
  WriteText("Manufacturer", id.Manufacturer);
  WriteText("ProductFamily", id.ProductFamily);
  WriteText("ProductName", id.ProductName);
  WriteNumber("SupportedGroups", id.SupportedGroups);
  WritePrivateProfileString(nullptr, nullptr, nullptr, State().productIni);
}

void SaveLocateRecord(const LocateRecord& record) {
  WritePrivateProfileString(kIdentitySection, "DataSource", record.path, State().productIni);
  WritePrivateProfileString(kIdentitySection, "DSEntryPoint", record.entry, State().productIni);
  SaveIdentity(record.identity);
}

}  // namespace twainshim
