// The tour's language folder (tour_language.h).
#include "props/propdeck/entry/tour_language.h"

#include <cctype>
#include <vector>

namespace propdeck {
namespace {

constexpr WORD kPrimaryMask = 0x3FF;
constexpr int kSubShift = 10;
constexpr WORD kEnglish = 9, kChinese = 4;
constexpr WORD kSubEnglishUs = 1, kSubChineseSimplified = 2;
constexpr char kOtherFolder[] = "eni";

struct Folder {
  WORD primary;
  const char* name;
};
const Folder kFolders[] = {{7, "deu"},  {10, "esn"}, {12, "fra"}, {16, "ita"},
                           {18, "kor"}, {19, "nld"}, {22, "ptg"}};

// The first translation of the system's user.exe; 0 when there is none.
WORD SystemLanguage() {
  char system[MAX_PATH] = "";
  if (!GetSystemDirectory(system, sizeof system)) return 0;
  std::string user = system;
  if (user.empty() || user.back() != '\\') user += '\\';
  user += "user.exe";
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSize(user.c_str(), &handle);
  if (!size) return 0;
  std::vector<char> block(size);
  if (!GetFileVersionInfo(user.c_str(), handle, size, block.data())) return 0;
  WORD* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValue(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation), &length) ||
      length < sizeof(WORD) * 2)
    return 0;
  return translation[0];
}

}  // namespace

std::string TourLanguageFolderOf(WORD language, const std::string& abbreviation) {
  WORD primary = language & kPrimaryMask;
  WORD sub = static_cast<WORD>(language >> kSubShift);
  if (primary == kEnglish && sub == kSubEnglishUs) {
    std::string lower;
    for (char c : abbreviation) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "enu" ? lower : kOtherFolder;
  }
  if (primary == kChinese) return sub == kSubChineseSimplified ? "chs" : "cht";
  for (const Folder& f : kFolders)
    if (f.primary == primary) return f.name;
  return kOtherFolder;
}

std::string TourLanguageFolder() {
  char abbreviation[16] = "";
  GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation);
  return TourLanguageFolderOf(SystemLanguage(), abbreviation);
}

}  // namespace propdeck
