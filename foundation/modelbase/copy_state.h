// The state of one copy of the library (each carrier has its own).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/modelbase/modelbase.h"

struct GlobalStrTable {
  std::vector<std::pair<std::string, std::string>> entries;  // first match wins
};

namespace modelbase {

struct CopyState {
  HMODULE owner = nullptr;
  bool owner_set = false;
  std::string prod_ini;      // found once
  bool prod_ini_searched = false;
  std::string base_ini;      // SetIniBaseFileName
  GlobalStrTable* globals = nullptr;
  // Registry bases.
  bool bases_read = false;
  std::string mfg_base, org_base, prod_base;
  HANDLE reg_mutex = nullptr;
};

CopyState& State();
HMODULE Owner();
// The product INI of the owning module, looked up on first use; empty if none.
const std::string& ProductIni();

inline constexpr int kMaxMacroDepth = 16;
inline constexpr SHORT kPathSize = MAX_PATH;

// The registry mutex "qxRegMutex", held for the object's life: waited for at
// most 5000 ms, after which the operation goes on whether or not it got it.
class RegistryLock {
 public:
  RegistryLock();
  ~RegistryLock();
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  bool owned_ = false;
};

// Reads the registry bases when they are not all known yet.
void LoadBases();
void ReadRegistryBases(LPCSTR file);
SHORT HexToBytes(const std::string& text, LPBYTE buffer, SHORT count);
std::string BytesToHex(const BYTE* data, SHORT count);

// Writes `value` as a lookup answer: at most room - 1 characters.
SHORT PutLookupValue(const std::string& value, LPSTR out, SHORT room);
// Reads a value into a string with the profile functions, as it stands.
std::string ReadProfile(LPCSTR section, LPCSTR key, LPCSTR file, DWORD size = 1024);
// Numbers in names and values: decimal, or hexadecimal after "0x".
LONG ParseRegNumber(const char* text);

}  // namespace modelbase
