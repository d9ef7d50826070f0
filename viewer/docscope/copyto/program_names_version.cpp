// A program's name from its version resource, and the display name made of it.
#include <cstdio>
#include <cstring>
#include <vector>

#include "viewer/docscope/copyto/program_names.h"

namespace docscope {

namespace {

// The languages and code pages a translation word may stand for: the
// system's and the user's default language are US English here, and the
// OEM code page is the US one.
constexpr WORD kDefaultLanguage = 0x0409;
constexpr WORD kOemCodePage = 437;

struct Translation {
  WORD language;
  WORD code_page;
};

Translation FirstTranslation(const void* block) {
  Translation t{kDefaultLanguage, static_cast<WORD>(GetACP())};
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValue(block, "\\VarFileInfo\\Translation", &value, &length) || !value || length < 4) return t;
  WORD words[2];
  std::memcpy(words, value, sizeof words);
  t.language = words[0] == 0 || words[0] == 2048 || words[0] == 1024 ? kDefaultLanguage : words[0];
  t.code_page = words[1] == 1 ? kOemCodePage : words[1];
  return t;
}

// A text of the string table, cut at its stated length when it has no
// terminator within it.
std::string VersionText(const void* block, const Translation& t, const char* name) {
  char query[64];
  std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", t.language, t.code_page, name);
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValue(block, query, &value, &length) || !value || length == 0) return {};
  const char* text = static_cast<const char*>(value);
  return std::string(text, strnlen(text, length));
}

}  // namespace

std::string ProgramVersionName(const std::string& program_path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSize(program_path.c_str(), &handle);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!GetFileVersionInfo(program_path.c_str(), handle, size, block.data())) return {};
  const Translation t = FirstTranslation(block.data());
  std::string name = VersionText(block.data(), t, "ProductName");
  if (name.empty()) name = VersionText(block.data(), t, "FileDescription");
  return name;
}

std::string FormatProgramDisplayName(const std::string& version_name, const std::string& shell_name,
                                     const std::string& program_path) {
  if (!version_name.empty()) return version_name + " (" + shell_name + ")";
  if (!shell_name.empty()) return shell_name;
  return program_path;
}

}  // namespace docscope
