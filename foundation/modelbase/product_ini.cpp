// Finding the product INI: beside the module, or through the module's
// indirection file; the product name.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/modelbase/copy_state.h"

namespace modelbase {
namespace {

// The module's file name without its directory.
std::string ModuleBaseName(HMODULE module) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileName(module, path, sizeof path);
  // A result that fills the buffer means a cut path, so it counts as a failure like 0, and the
  // caller gets an empty name.
  if (n == 0 || n >= sizeof path) return {};
  std::string s = path;
  std::size_t slash = s.find_last_of("\\:");
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

}  // namespace
}  // namespace modelbase

extern "C" {

// The name is the first three characters, "000", the last two characters if both are digits, and
// ".ind": "abcdef32.dll" gives "abc00032.ind", "carriera.dll" gives "car000.ind". When that file
// is missing the result is FALSE, but the buffer still holds the path.
BOOL GetIndirectionFileName(HMODULE module, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return FALSE;
  buffer[0] = '\0';
  std::string file = modelbase::ModuleBaseName(module);
  // The name ends at its first dot here, while GetModuleIniFileName cuts at the last one.
  std::string base = file.substr(0, file.find('.'));
  // Only base names longer than five characters have an indirection file.
  if (base.size() <= 5) return FALSE;
  std::string digits;
  if (std::isdigit(static_cast<unsigned char>(base[base.size() - 2])) &&
      std::isdigit(static_cast<unsigned char>(base[base.size() - 1])))
    digits = base.substr(base.size() - 2);
  char name[32];
  std::snprintf(name, sizeof name, "%s000%s.ind", base.substr(0, 3).c_str(), digits.c_str());
  if (!GetModuleDirFileName(module, name, buffer, size)) return FALSE;
  return CheckFileExists(buffer);
}

BOOL GetModuleIniFileName(HMODULE module, LPCSTR extension, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0 || !extension) return FALSE;
  buffer[0] = '\0';
  char path[MAX_PATH];
  DWORD n = GetModuleFileName(module, path, sizeof path);
  if (n == 0 || n >= sizeof path) return FALSE;
  std::string s = path;
  std::size_t slash = s.find_last_of("\\:");
  std::size_t dot = s.rfind('.');
  // A dot before the last separator belongs to a directory, so the extension is then added to the
  // whole path: "C:\a.b\tool" becomes "C:\a.b\tool.ini".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = s.size();
  s = s.substr(0, dot) + "." + extension;
  if (s.size() >= static_cast<std::size_t>(size)) return FALSE;
  CopyStringN(buffer, s.c_str(), size);
  return CheckFileExists(buffer);
}

SHORT GetIndirectionDirPath(HMODULE module, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  char file[MAX_PATH];
  // The module's own INI is tried only when the .ind file does not exist; an .ind file without a
  // Directory entry ends the search with 0.
  if (!GetIndirectionFileName(module, file, sizeof file) && !GetModuleIniFileName(module, "ini", file, sizeof file))
    return 0;
  return GetIniString("Indirection", "Directory", buffer, size, file);
}

BOOL CheckForIndirection(HMODULE module, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return FALSE;
  char dir[MAX_PATH];
  if (GetIndirectionDirPath(module, dir, sizeof dir) == 0) {
    buffer[0] = '\0';
    return FALSE;
  }
  // The path stays in the buffer even when no file is there, so only the result tells whether it
  // can be used.
  BuildPathName(buffer, size, dir, "prodinfo.ini");
  return CheckFileExists(buffer);
}

BOOL GetProdInfoFileName(HMODULE module, LPCSTR key, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return FALSE;
  char path[MAX_PATH];
  if (!GetModuleDirFileName(module, "prodinfo.ini", path, sizeof path) || !CheckFileExists(path)) {
    if (!CheckForIndirection(module, path, sizeof path)) {
      buffer[0] = '\0';
      return FALSE;
    }
  }
  // A key may redirect to another file named in the product INI's Indirection section. Without
  // such an entry the product INI itself remains the answer.
  if (key) {
    char other[MAX_PATH];
    if (GetIniString("Indirection", key, other, sizeof other, path) > 0) CopyStringN(path, other, sizeof path);
  }
  CopyStringN(buffer, path, size);
  return CheckFileExists(buffer);
}

SHORT GetProductName(LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return 0;
  const std::string& ini = modelbase::ProductIni();
  return GetIniStringEx("Global Strings", "ProdFullName", buffer, size, ini.c_str(), kNamePathFlags);
}

LPSTR GetDlgTitle(LPSTR format, SHORT size) {
  if (!format || size <= 0) return format;
  char name[50];
  GetProductName(name, sizeof name);
  // The caller's text is not a format string: only its first "%s" takes the
  // product name; everything else stays as written.
  std::string text(format, strnlen(format, static_cast<std::size_t>(size)));
  // Only one replacement is made, so a "%s" inside the product name is not expanded again. The
  // text is then cut to 255 characters and to the caller's size.
  if (std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  if (text.size() > 255) text.resize(255);
  CopyStringN(format, text.c_str(), size);
  return format;
}

LONG ResetProductInfo(LONG) { return 0; }

}  // extern "C"
