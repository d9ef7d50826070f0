// Class identifiers as text, and the program-ID lookup in the registry.
#include <cstdio>
#include <string>

#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/ole/ole.h"

namespace {

// The ANSI form of a wide text of plain characters; false for any other unit.
bool NarrowAscii(LPCOLESTR text, std::string& out) {
  out.clear();
  for (; *text; ++text) {
    if (*text < 0x20 || *text > 0x7E) return false;
    out.push_back(static_cast<char>(*text));
  }
  return true;
}

int HexValue(OLECHAR c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at `text`; false on any other unit.
bool ReadHex(LPCOLESTR text, int digits, std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    int v = HexValue(text[i]);
    if (v < 0) return false;
    value = value << 4 | static_cast<std::uint32_t>(v);
  }
  return true;
}

}  // namespace

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  // "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}", 38 units.
  for (int i = 0; i < 38; ++i)
    if (!text[i]) return CO_E_CLASSSTRING;
  if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' || text[37] != '}' ||
      text[38] != 0)
    return CO_E_CLASSSTRING;
  std::uint32_t v = 0;
  CLSID id{};
  if (!ReadHex(text + 1, 8, v)) return CO_E_CLASSSTRING;
  id.Data1 = v;
  if (!ReadHex(text + 10, 4, v)) return CO_E_CLASSSTRING;
  id.Data2 = static_cast<WORD>(v);
  if (!ReadHex(text + 15, 4, v)) return CO_E_CLASSSTRING;
  id.Data3 = static_cast<WORD>(v);
  const int byte_at[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text + byte_at[i], 2, v)) return CO_E_CLASSSTRING;
    id.Data4[i] = static_cast<BYTE>(v);
  }
  *clsid = id;
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR text, int size) {
  if (!text || size < 39) return 0;
  char ansi[40];
  std::snprintf(ansi, sizeof ansi, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  for (int i = 0; i < 39; ++i) text[i] = static_cast<OLECHAR>(ansi[i]);
  return 39;
}

HRESULT CLSIDFromProgID(LPCOLESTR prog_id, LPCLSID clsid) {
  if (!prog_id || !clsid) return E_INVALIDARG;
  std::string name;
  if (!NarrowAscii(prog_id, name) || name.empty()) return CO_E_CLASSSTRING;
  HKEY key{};
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, (name + "\\CLSID").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return CO_E_CLASSSTRING;
  char value[64] = "";
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  LONG status = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return CO_E_CLASSSTRING;
  value[size < sizeof value ? size : sizeof value - 1] = 0;
  OLECHAR wide[64] = {};
  for (std::size_t i = 0; value[i] && i < 63; ++i) wide[i] = static_cast<unsigned char>(value[i]);
  return CLSIDFromString(wide, clsid) == S_OK ? S_OK : CO_E_CLASSSTRING;
}
