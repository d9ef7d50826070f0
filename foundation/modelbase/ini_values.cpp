// INI values under the flag word, key and section lists, hexadecimal values,
// the base INI file and device capabilities.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/modelbase/copy_state.h"

namespace modelbase {
namespace {

constexpr std::size_t kMaxSectionsFile = 32767;

HGLOBAL BlockOfNames(const std::vector<std::string>& names) {
  std::size_t size = 1;
  for (const auto& n : names) size += n.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  auto* p = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!ValidateBufferPtr(p, static_cast<SHORT>(size), "GetIniSections")) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  for (const auto& n : names) {
    std::memcpy(p, n.c_str(), n.size() + 1);
    p += n.size() + 1;
  }
  *p = '\0';
  GlobalUnlock(block);
  return block;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Digit pairs to bytes: as many whole pairs as the text holds, at most `count`.
SHORT HexToBytes(const std::string& text, LPBYTE buffer, SHORT count) {
  std::string upper = lumaro::UpperString(text);
  SHORT stored = 0;
  for (std::size_t i = 0; i + 1 < upper.size() && stored < count; i += 2) {
    int hi = HexValue(upper[i]), lo = HexValue(upper[i + 1]);
    if (hi < 0 || lo < 0) break;
    buffer[stored++] = static_cast<BYTE>(hi * 16 + lo);
  }
  return stored;
}

std::string BytesToHex(const BYTE* data, SHORT count) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (SHORT i = 0; i < count; ++i) {
    out += kHex[data[i] >> 4];
    out += kHex[data[i] & 15];
  }
  return out;
}

}  // namespace modelbase

extern "C" {

BOOL ClearIniCache(LPCSTR file) { return WritePrivateProfileString(nullptr, nullptr, nullptr, file); }

void SetIniBaseFileName(LPCSTR name) {
  modelbase::State().base_ini = name ? std::string(name).substr(0, MAX_PATH - 1) : std::string();
}

SHORT GetIniFileName(HMODULE module, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const std::string& base = modelbase::State().base_ini;
  if (base.empty()) return 0;
  char path[MAX_PATH];
  if (GetModuleDirFileName(module, base.c_str(), path, sizeof path) && CheckFileExists(path))
    return CopyStringN(buffer, path, size);
  GetSystemDirectory(path, sizeof path);
  BuildPathName(path, sizeof path, path, base.c_str());
  if (CheckFileExists(path)) return CopyStringN(buffer, path, size);
  if (CheckFileExists(base.c_str())) return CopyStringN(buffer, base.c_str(), size);
  return 0;
}

SHORT GetIniStringEx(LPCSTR section, LPCSTR key, LPSTR buffer, SHORT size, LPCSTR file, WORD flags) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!section || !key) return 0;
  if (GetPrivateProfileString(section, key, "", buffer, static_cast<DWORD>(size), file) == 0) return 0;
  IniMacroContext context{file};
  return MacroExpandString(buffer, size, flags, GetIniGlobal, &context);
}

SHORT GetIniString(LPCSTR section, LPCSTR key, LPSTR buffer, SHORT size, LPCSTR file) {
  return GetIniStringEx(section, key, buffer, size, file, kIniStringFlags);
}

HGLOBAL GetIniFields(LPCSTR file, LPCSTR section, SHORT* count) {
  if (count) *count = 0;
  if (!section) return nullptr;
  DWORD size = 256;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  DWORD length;
  for (;;) {
    auto* p = static_cast<char*>(GlobalLock(block));
    if (!ValidateBufferPtr(p, static_cast<SHORT>(size > 0x7FFF ? 0x7FFF : size), "GetIniFields")) {
      GlobalFree(block);
      return nullptr;
    }
    length = GetPrivateProfileString(section, nullptr, "", p, size, file);
    GlobalUnlock(block);
    // A list that fills the block exactly may have been cut: try a larger one.
    if (length != size - 2 || size >= 0x100000) break;
    size *= 2;
    if (!GlobalReAlloc(block, size, GMEM_MOVEABLE)) {
      GlobalFree(block);
      return nullptr;
    }
  }
  if (length == 0) {
    GlobalFree(block);
    return nullptr;
  }
  auto* p = static_cast<const char*>(GlobalLock(block));
  SHORT n = 0;
  for (const char* q = p; *q; q += std::strlen(q) + 1) ++n;
  GlobalUnlock(block);
  if (count) *count = n;
  return block;
}

HGLOBAL GetIniSections(LPCSTR file, LPCSTR prefix, SHORT* count) {
  if (count) *count = 0;
  if (!file) return nullptr;
  HANDLE f = CreateFile(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return nullptr;
  DWORD size = GetOpenFileSize(f);
  std::string text;
  if (size <= modelbase::kMaxSectionsFile) {
    text.resize(size);
    DWORD read = 0;
    ReadFile(f, text.data(), size, &read, nullptr);
    text.resize(read);
  }
  CloseHandle(f);
  if (size > modelbase::kMaxSectionsFile) return nullptr;
  std::string want = prefix ? prefix : "";
  if (std::size_t pct = want.find('%'); pct != std::string::npos) want.resize(pct);
  std::vector<std::string> names;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, std::min<std::size_t>(end - at, 255));
    at = end;
    if (at < text.size()) {
      char c = text[at++];
      if (at < text.size() && (text[at] == '\r' || text[at] == '\n') && text[at] != c) ++at;
    }
    if (line.empty() || line[0] != '[') continue;
    std::size_t close = line.find(']');
    if (close == std::string::npos || close - 1 > 49) continue;
    std::string name = line.substr(1, close - 1);
    std::size_t shorter = std::min(name.size(), want.size());
    if (lumaro::CompareNoCase(name.substr(0, shorter).c_str(), want.substr(0, shorter).c_str()) == 0)
      names.push_back(name);
  }
  if (names.empty()) return nullptr;
  if (count) *count = static_cast<SHORT>(names.size());
  return modelbase::BlockOfNames(names);
}

LONG EnumIniFields(LPCSTR file, LPCSTR section, HGLOBAL keys, EnumIniFieldsProc callback, LPARAM user) {
  if (!keys || !callback) return 0;
  auto* list = static_cast<const char*>(GlobalLock(keys));
  if (!list) return 0;
  LONG result = 0;
  for (const char* key = list; *key && result == 0; key += std::strlen(key) + 1) {
    char value[256];
    if (GetIniString(section, key, value, sizeof value, file) > 0) result = callback(key, value, 256, user);
  }
  GlobalUnlock(keys);
  return result;
}

SHORT GetIniBinary(LPCSTR section, LPCSTR key, LPBYTE buffer, SHORT count, LPCSTR file) {
  if (!buffer || count <= 0 || !section || !key) return 0;
  std::string text = modelbase::ReadProfile(section, key, file, static_cast<DWORD>(2 * count + 2));
  return modelbase::HexToBytes(text, buffer, count);
}

SHORT WriteIniBinary(LPCSTR section, LPCSTR key, const BYTE* data, SHORT count, LPCSTR file) {
  if (!data || count <= 0 || !section || !key) return 0;
  return WritePrivateProfileString(section, key, modelbase::BytesToHex(data, count).c_str(), file) ? count : 0;
}

SHORT ReadProdDevCapStr(LPCSTR key, DWORD modelId, LPSTR buffer, SHORT size, LPSTR prodIni, HMODULE module) {
  if (!buffer || size <= 0 || !key) return 0;
  buffer[0] = '\0';
  char temporary[MAX_PATH] = "";
  LPSTR ini = prodIni ? prodIni : temporary;
  if (!ini[0] && (module || !prodIni)) GetProdInfoFileName(module ? module : modelbase::Owner(), nullptr, ini, MAX_PATH);
  char section[32];
  std::snprintf(section, sizeof section, "Model %u", modelId);
  SHORT n = GetIniString(section, key, buffer, size, ini);
  if (n == 0) n = GetIniString("Product Baselines", key, buffer, size, ini);
  return n;
}

LONG ReadProdDevCapInt(LPCSTR key, DWORD modelId, LONG defaultValue, LPSTR prodIni, HMODULE module) {
  char value[20];
  if (ReadProdDevCapStr(key, modelId, value, sizeof value, prodIni, module) == 0) return defaultValue;
  return static_cast<LONG>(std::strtol(value, nullptr, 10));
}

}  // extern "C"
