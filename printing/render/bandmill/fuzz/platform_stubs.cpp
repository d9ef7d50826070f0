// The few platform calls the replay reaches, answered as on a system with no
// external renderer library and no settings, and with the spool file held in
// memory: the fuzz target is built without the platform library.
#include <algorithm>
#include <cstring>

#include "platform/kernel/codepage.h"
#include "platform/kernel/lfile.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/registry.h"
#include "printing/render/bandmill/fuzz/fuzz_spool.h"

FARPROC GetProcAddress(HMODULE, LPCSTR) { return nullptr; }
// Code page 1252: no lead bytes.
BOOL IsDBCSLeadByte(BYTE) { return FALSE; }
LONG RegOpenKeyEx(HKEY, LPCSTR, DWORD, REGSAM, PHKEY result) {
  if (result) *result = nullptr;
  return 2;  // not found
}
LONG RegCloseKey(HKEY) { return 0; }
LONG RegQueryValueEx(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) { return 2; }

namespace {
LONG g_position = 0;
}

std::vector<std::uint8_t>& FuzzSpool() {
  static std::vector<std::uint8_t> spool;
  return spool;
}

LONG _llseek(HFILE, LONG offset, int origin) {
  const LONG size = static_cast<LONG>(FuzzSpool().size());
  const LONG base = origin == 0 ? 0 : origin == 1 ? g_position : size;
  if (origin < 0 || origin > 2 || offset < -base) return HFILE_ERROR;
  g_position = base + offset;
  return g_position;
}

UINT _lread(HFILE, LPVOID buffer, UINT bytes) {
  const std::vector<std::uint8_t>& spool = FuzzSpool();
  if (g_position >= static_cast<LONG>(spool.size())) return 0;
  const UINT n = std::min<UINT>(bytes, static_cast<UINT>(spool.size() - g_position));
  std::memcpy(buffer, spool.data() + g_position, n);
  g_position += static_cast<LONG>(n);
  return n;
}

// No library is ever loaded: the image server is never bound.
HMODULE LoadLibrary(LPCSTR) { return nullptr; }
BOOL FreeLibrary(HMODULE) { return TRUE; }
