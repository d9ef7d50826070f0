#include "foundation/modelbase/copy_state.h"

#include <cstdlib>
#include <cstring>

namespace modelbase {

CopyState& State() {
  static CopyState state;
  return state;
}

HMODULE Owner() {
  CopyState& s = State();
  if (!s.owner_set) {
    s.owner = lumaro::ModuleOfAddress(reinterpret_cast<const void*>(&State));
    s.owner_set = true;
  }
  return s.owner;
}

const std::string& ProductIni() {
  CopyState& s = State();
  if (!s.prod_ini_searched) {
    s.prod_ini_searched = true;
    char path[kPathSize];
    if (GetProdInfoFileName(Owner(), nullptr, path, sizeof path)) s.prod_ini = path;
  }
  return s.prod_ini;
}

SHORT PutLookupValue(const std::string& value, LPSTR out, SHORT room) {
  if (!out || room <= 0) return 0;
  return CopyStringN(out, value.c_str(), room);
}

std::string ReadProfile(LPCSTR section, LPCSTR key, LPCSTR file, DWORD size) {
  std::string buffer(size, '\0');
  DWORD n = GetPrivateProfileString(section, key, "", buffer.data(), size, file);
  buffer.resize(n);
  return buffer;
}

LONG ParseRegNumber(const char* text) {
  if (!text || !*text) return 0;
  if (text[1] == 'x' || text[1] == 'X') {
    LONG v = 0;
    for (int i = 2; i < 10 && text[i]; ++i) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) break;
      v = static_cast<LONG>((static_cast<DWORD>(v) << 4) | static_cast<DWORD>(d));
    }
    return v;
  }
  return static_cast<LONG>(std::strtol(text, nullptr, 10));
}

}  // namespace modelbase

extern "C" void SetModelBaseOwner(HMODULE module) {
  modelbase::CopyState& s = modelbase::State();
  s.owner = module;
  s.owner_set = true;
  s.prod_ini_searched = false;
  s.prod_ini.clear();
  s.bases_read = false;
}

extern "C" HMODULE GetModelBaseOwner() { return modelbase::Owner(); }
