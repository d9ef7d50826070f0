// The OCR language and output format in the product INI's [OCR] section,
// as the property sheets read and set them through a devgate client.
//
// Every text reaches the caller's buffer through the bounded, terminating
// copy: the design wrote "1" into it first whatever its size.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "devgate/devgate.h"
#include "foundation/modelbase/modelbase.h"
#include "scan/scanport/ocr_settings.h"
#include "scan/scanport/scanport.h"

namespace scanport {
namespace {

constexpr char kSection[] = "OCR";
constexpr char kLanguageKey[] = "Ocr Language";
constexpr char kFormatKey[] = "Text Format";
constexpr char kNotChosen[] = "NONE";
constexpr SHORT kInstalledLanguageSize = 10;
constexpr DWORD kValueSize = 64;

struct LanguageNumber {
  const char* code;
  int number;
};
constexpr LanguageNumber kLanguages[] = {{"enu", 1}, {"nld", 10}, {"fra", 3}, {"deu", 2},  {"ita", 5},
                                         {"ptg", 11}, {"esn", 4}, {"chs", 56}, {"cht", 57}, {"kor", 55}};

bool ProductIni(DWORD device_client, char (&ini)[MAX_PATH]) {
  // Emptied first, so that a call which succeeds without giving a name still counts as no INI.
  ini[0] = '\0';
  return vdiGetProdIniFileName(device_client, ini, sizeof ini) && ini[0];
}

// The copy takes its size as a SHORT. A plain cast would turn 40000 into -25536; the clamp gives
// 32767, and a negative size becomes 0.
SHORT BufferSize(int size) { return static_cast<SHORT>(std::clamp(size, 0, 0x7FFF)); }

bool IsNotChosen(const char* value) { return std::strcmp(value, kNotChosen) == 0; }

}  // namespace

int InstalledOcrLanguage() {
  char language[kInstalledLanguageSize] = "";
  GetRegString(kRegModelEnv, 0, "Language", language, kInstalledLanguageSize);
  for (const LanguageNumber& l : kLanguages)
    if (strcasecmp(language, l.code) == 0) return l.number;
  return 1;
}

}  // namespace scanport

using namespace scanport;

extern "C" LONG ScnSetOcrLang(DWORD device_client, LONG language) {
  char ini[MAX_PATH];
  if (!ProductIni(device_client, ini)) return kScnIniNotWritten;
  char value[16];
  std::snprintf(value, sizeof value, "%d", static_cast<int>(language));
  return WritePrivateProfileString(kSection, kLanguageKey, value, ini) ? kScnOk : kScnIniNotWritten;
}

extern "C" LONG ScnGetOcrLang(DWORD device_client, LPSTR buffer, int size) {
  // Written before anything can fail, so a caller that ignores the result, as the OCR script does,
  // still has a language to use.
  CopyStringN(buffer, "1", BufferSize(size));
  char ini[MAX_PATH];
  if (!ProductIni(device_client, ini)) return 0;
  char value[kValueSize] = "";
  // With "NONE" as the default, a missing key and a stored "NONE" take the same path below.
  GetPrivateProfileString(kSection, kLanguageKey, kNotChosen, value, kValueSize, ini);
  if (!IsNotChosen(value)) {
    CopyStringN(buffer, value, BufferSize(size));
    return 1;
  }
  char chosen[16];
  std::snprintf(chosen, sizeof chosen, "%d", InstalledOcrLanguage());
  CopyStringN(buffer, chosen, BufferSize(size));
  // The installed language is saved as the choice, so later reads return it even if the system's
  // language changes. When the write fails the result is 0, but the buffer already holds the
  // number.
  return WritePrivateProfileString(kSection, kLanguageKey, chosen, ini) ? 1 : 0;
}

extern "C" LONG ScnSetOcrWp(DWORD device_client, LONG choice) {
  char ini[MAX_PATH];
  if (!ProductIni(device_client, ini)) return kScnIniNotWritten;
  // Choice 0 is stored as "28", 2 as "35" and any other as "27". ScnGetOcrWp maps them back, so a
  // choice of 7 reads as 1.
  const char* format = choice == 0 ? "28" : choice == 2 ? "35" : "27";
  return WritePrivateProfileString(kSection, kFormatKey, format, ini) ? kScnOk : kScnIniNotWritten;
}

extern "C" LONG ScnGetOcrWp(DWORD device_client) {
  char ini[MAX_PATH];
  // 3 stands for no known choice: no INI, a format outside the three, or none chosen yet.
  if (!ProductIni(device_client, ini)) return 3;
  char value[kValueSize] = "";
  GetPrivateProfileString(kSection, kFormatKey, kNotChosen, value, kValueSize, ini);
  if (std::strcmp(value, "28") == 0) return 0;
  if (std::strcmp(value, "27") == 0) return 1;
  if (std::strcmp(value, "35") == 0) return 2;
  if (IsNotChosen(value)) {
    // The default OCR program's own choice, from its INI in the Windows directory.
    char program_ini[MAX_PATH] = "";
    UINT n = GetWindowsDirectory(program_ini, MAX_PATH);
    // sizeof counts the literal's null, so the sum is the full space needed: "C:\Windows" takes 10
    // + 13 = 23. The test also rejects the larger size that GetWindowsDirectory returns when the
    // buffer is too short.
    if (n > 0 && n + sizeof "\\oplimit.ini" <= MAX_PATH) {
      std::strcat(program_ini, "\\oplimit.ini");
      char saved[kValueSize] = "";
      GetPrivateProfileString("Save As", kFormatKey, kNotChosen, saved, kValueSize, program_ini);
      // A format found there is copied to the product INI for later reads; this call still answers
      // 3.
      if (!IsNotChosen(saved)) WritePrivateProfileString(kSection, kFormatKey, saved, ini);
    }
  }
  return 3;
}
