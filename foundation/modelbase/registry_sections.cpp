// The product's registry: bases, numbered sections, values under the
// registry mutex, and the registry lookup chain.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/modelbase/copy_state.h"
#include "platform/kernel/registry_volatile.h"

namespace modelbase {

// Reads the three bases from one INI. The first two fall back to built-in names when their entries
// are empty, but prod_base may stay empty, and LoadBases then looks for the INI again on its next
// call.
void ReadRegistryBases(LPCSTR file) {
  CopyState& s = State();
  char value[80];
  GetIniStringEx("Registry Paths", "RegMfgBase", value, sizeof value, file, kNamePathFlags);
  s.mfg_base = value[0] ? value : "Corvatek";
  GetIniStringEx("Registry Paths", "RegOrgBase", value, sizeof value, file, kNamePathFlags);
  s.org_base = value[0] ? value : "Lumaro Series B";
  GetIniStringEx("Registry Paths", "RegProdBase", value, sizeof value, file, kNamePathFlags);
  s.prod_base = value;
  s.bases_read = true;
}

void LoadBases() {
  CopyState& s = State();
  // An empty base counts as not loaded, so a product INI that appears later is still picked up;
  // once all three are filled the disk is left alone.
  if (s.bases_read && !s.mfg_base.empty() && !s.org_base.empty() && !s.prod_base.empty()) return;
  char path[MAX_PATH];
  if ((GetModuleDirFileName(Owner(), "prodinfo.ini", path, sizeof path) && CheckFileExists(path)) ||
      CheckForIndirection(Owner(), path, sizeof path)) {
    ReadRegistryBases(path);
  } else if (!s.bases_read) {
    // The built-in names are set only the first time; bases read earlier, as from a file given to
    // InitRegistryPaths, survive a failed search.
    s.mfg_base = "Corvatek";
    s.org_base = "Lumaro Series B";
    s.bases_read = true;
  }
}

}  // namespace modelbase

SHORT InitRegistryPaths(HMODULE module, LPCSTR ini, LPCSTR) {
  modelbase::CopyState& s = modelbase::State();
  // Cleared first so that nothing read from an earlier file remains and LoadBases cannot return
  // early on it.
  TermRegistryPaths();
  char path[MAX_PATH];
  if (ini && *ini) {
    modelbase::ReadRegistryBases(ini);
  } else if (GetModuleDirFileName(module ? module : modelbase::Owner(), "prodinfo.ini", path, sizeof path) &&
             CheckFileExists(path)) {
    modelbase::ReadRegistryBases(path);
  } else {
    modelbase::LoadBases();
  }
  return s.bases_read ? 1 : 0;
}

SHORT TermRegistryPaths() {
  modelbase::CopyState& s = modelbase::State();
  s.mfg_base.clear();
  s.org_base.clear();
  s.prod_base.clear();
  s.bases_read = false;
  return 1;
}

namespace modelbase {

RegistryLock::RegistryLock() {
  CopyState& s = State();
  if (!s.reg_mutex) s.reg_mutex = CreateMutex(nullptr, FALSE, "qxRegMutex");
  // The wait ends after five seconds. WAIT_ABANDONED, when the previous owner ended without
  // releasing, also hands over the mutex, so it has to be released like a normal one.
  DWORD r = s.reg_mutex ? WaitForSingleObject(s.reg_mutex, 5000) : WAIT_FAILED;
  owned_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

RegistryLock::~RegistryLock() {
  // A thread may release only a mutex it owns, so a wait that failed or timed out releases
  // nothing.
  if (owned_) ReleaseMutex(State().reg_mutex);
}

namespace {

struct RegMacroContext {
  SHORT section;
  LONG id;
};

SHORT RegistryLookup(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context);

SHORT ExpandFound(LPSTR out, SHORT room, WORD flags, LPVOID context) {
  return MacroExpandString(out, room, flags, RegistryLookup, context);
}

SHORT RegistryLookup(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context) {
  if (!name || !out || room <= 0) return 0;
  // A global string wins over a registry value of the same name; its text is copied out first
  // because the expansion works in place.
  if (const char* value = IsGlobalStr(name)) {
    CopyStringN(out, value, room);
    return ExpandFound(out, room, flags, context);
  }
  // Sections 17 and 11 do not use the ID in their path.
  for (SHORT section : {kRegModelEnv, kRegEnv}) {
    if (GetRegString(section, 0, name, out, room) > 0) return ExpandFound(out, room, flags, context);
  }
  return 0;
}

void ShowTesterReport(const char* kind, LPCSTR name, LPSTR buffer, LONG result, DWORD size) {
  if (GetPrivateProfileInt("Tester Info", "GetRegString", 0, "QXLTEST.INI") == 0) return;
  char text[512];
  // The whole pointer is shown: a 64-bit address does not fit eight digits.
  int n = std::snprintf(text, sizeof text, "String pointer was %p\n", static_cast<void*>(buffer));
  if (result == ERROR_SUCCESS) {
    std::snprintf(text + n, sizeof text - n, "%s \"%s\"\nreturned \"%.300s\"", kind, name ? name : "", buffer);
  } else {
    std::snprintf(text + n, sizeof text - n, "Unable to get \"%s\" (Len=%ld)", name ? name : "",
                  static_cast<long>(size));
  }
  MessageBox(nullptr, text, "GetSimpleRegString", MB_OK);
}

}  // namespace
}  // namespace modelbase

extern "C" {

void ResetRegistryBases() {
  modelbase::CopyState& s = modelbase::State();
  s.bases_read = false;
  s.mfg_base.clear();
  s.org_base.clear();
  s.prod_base.clear();
}

// Builds the key path for a section number. The ID counts only for 9, 14 and 18, where 0 stands
// for the default device: section 18 with ID 7 ends in "\RunTimeData\7\FaxData". The result is the
// full path's length, even if the buffer took less.
SHORT GetRegSectionStr(SHORT section, LONG id, LPSTR buffer, SHORT size) {
  if (!buffer) return 0;
  modelbase::LoadBases();
  modelbase::CopyState& s = modelbase::State();
  std::string m = "Software\\" + s.mfg_base;
  std::string p = m + "\\" + s.org_base;
  // A lambda, so that the default device is looked up only in the sections that need it.
  auto device = [&] {
    LONG dev = id ? id : GetRegDefaultDevID();
    return std::to_string(static_cast<long>(dev));
  };
  std::string path;
  switch (section) {
    case 2: path = m + "\\Transport"; break;
    case 3: path = m + "\\Transport\\1284"; break;
    case 4: path = m + "\\Transport\\MLC"; break;
    case 5: path = m + "\\Transport\\PML"; break;
    case 6: case 15: path = p; break;
    case 7: path = p + "\\Ports"; break;
    case 8: path = p + "\\Devices"; break;
    case 9: path = p + "\\Devices\\" + device(); break;
    case 10: path = p + "\\Models"; break;
    case 11: case 17: path = p + "\\Env"; break;
    case 12: path = p + "\\RunTimeData"; break;
    case 13: path = p + "\\RunTimeData\\General"; break;
    case 14: path = p + "\\RunTimeData\\" + device(); break;
    case 16: path = p + "\\Install"; break;
    case 18: path = p + "\\RunTimeData\\" + device() + "\\FaxData"; break;
    default: path = m; break;  // 0, 1 and every number above 18
  }
  CopyStringN(buffer, path.c_str(), size);
  return static_cast<SHORT>(path.size());
}

// Opens the section and creates it if missing, so even a read can leave an empty key behind. The
// caller closes the handle; null means the key could not be opened.
HKEY OpenRegistryPath(SHORT section, LONG id) {
  char path[512];
  GetRegSectionStr(section, id, path, sizeof path);
  HKEY key = nullptr;
  // The run-time sections (the shared objects' values of every process) are
  // volatile keys: written often, worthless after the machine stops.
  bool run_time = section == kRegRunTimeData || section == kRegRunTimeGeneral || section == kRegRunTimeDevice ||
                  section == kRegFaxData;
  // The option takes effect only when the key is created. Windows refuses a lasting key below a
  // volatile one, so a section added under RunTimeData must join the list above.
  DWORD options = run_time ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return nullptr;
  return key;
}

// On entry *size is the buffer's capacity; on return it is the stored byte count, with the ending
// zero if the value has one, or 0 on failure. ERROR_INVALID_PARAMETER is answered by a second
// query and then by a search through the key's values; other errors are returned at once.
LONG GetSimpleRegString(HKEY key, LPCSTR name, LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) return ERROR_INVALID_PARAMETER;
  // Each query overwrites *size, so the capacity is kept for the retries and for placing the
  // ending zero.
  DWORD room = *size;
  DWORD type = 0;
  LONG r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), size);
  const char* kind = nullptr;
  if (r == ERROR_INVALID_PARAMETER) {
    *size = room;
    r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), size);
    kind = "Second get of";
    if (r == ERROR_INVALID_PARAMETER) {
      kind = "Enum'ed get of";
      for (DWORD i = 0;; ++i) {
        char value_name[30];
        DWORD name_size = sizeof value_name;
        *size = room;
        LONG e = RegEnumValue(key, i, value_name, &name_size, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), size);
        if (e == ERROR_NO_MORE_ITEMS) break;
        if (e == ERROR_SUCCESS && name && lumaro::CompareNoCase(value_name, name) == 0) {
          r = ERROR_SUCCESS;
          break;
        }
      }
    }
  }
  if (r == ERROR_SUCCESS) {
    if (*size == 0) {
      buffer[0] = '\0';
    } else if (buffer[*size - 1] != '\0') {
      // With room 8, the three bytes "ABC" get their zero at index 3. With room 3 there is no byte
      // left, so the zero replaces the "C".
      buffer[*size < room ? *size : room - 1] = '\0';  // a value stored without its zero
    }
  } else {
    *size = 0;
  }
  if (kind) modelbase::ShowTesterReport(kind, name, buffer, r, *size);
  return r;
}

LONG SetSimpleRegString(HKEY key, LPCSTR name, LPCSTR text) {
  if (!text) return ERROR_INVALID_PARAMETER;
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
}

LONG DeleteSimpleRegEntry(HKEY key, LPCSTR name) { return RegDeleteValue(key, name); }

LONG SimpleRegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size) { return RegEnumKey(key, index, name, size); }

LONG SimpleRegEnumValue(HKEY key, DWORD index, LPSTR name, DWORD size) {
  return RegEnumValue(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
}

// On Windows NT, RegDeleteKey refuses a key that has subkeys, so the children go first, depth
// first. After an error the part already deleted stays deleted, and the error is passed up.
LONG RegRecurseDeleteKey(HKEY key, LPCSTR subkey) {
  HKEY child;
  LONG r = RegOpenKeyEx(key, subkey, 0, KEY_ALL_ACCESS, &child);
  if (r != ERROR_SUCCESS) return r;
  char name[80];
  // Each pass deletes the first child; a child that cannot be deleted ends
  // the loop instead of being found again for ever.
  while (RegEnumKey(child, 0, name, sizeof name) == ERROR_SUCCESS) {
    r = RegRecurseDeleteKey(child, name);
    if (r != ERROR_SUCCESS) break;
  }
  RegCloseKey(child);
  if (r != ERROR_SUCCESS) return r;
  return RegDeleteKey(key, subkey);
}

SHORT GetRegString(SHORT section, LONG id, LPCSTR name, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  HKEY key = OpenRegistryPath(section, id);
  if (!key) return 0;
  DWORD length = static_cast<DWORD>(size);
  LONG r = GetSimpleRegString(key, name, buffer, &length);
  RegCloseKey(key);
  // The length includes the stored ending zero, so a text written as "DEU" gives 4 here while
  // SetRegString returned 3, and an empty text still gives 1, not 0.
  return r == ERROR_SUCCESS ? static_cast<SHORT>(length) : 0;
}

SHORT GetRegStringEx(SHORT section, LONG id, LPCSTR name, LPSTR buffer, SHORT size, WORD flags) {
  if (GetRegString(section, id, name, buffer, size) == 0) return 0;
  modelbase::RegMacroContext context{section, id};
  return MacroExpandString(buffer, size, flags, modelbase::RegistryLookup, &context);
}

SHORT SetRegString(SHORT section, LONG id, LPCSTR name, LPCSTR text) {
  if (!text) return 0;
  // The lock is taken before the key is opened and, as a local object, is released on every
  // return, after the key is closed.
  modelbase::RegistryLock lock;
  HKEY key = OpenRegistryPath(section, id);
  if (!key) return 0;
  LONG r = SetSimpleRegString(key, name, text);
  RegCloseKey(key);
  return r == ERROR_SUCCESS ? static_cast<SHORT>(std::strlen(text)) : 0;
}

LONG DeleteRegEntry(SHORT section, LONG id, LPCSTR name) {
  modelbase::RegistryLock lock;
  HKEY key = OpenRegistryPath(section, id);
  if (!key) return 1;
  LONG r = DeleteSimpleRegEntry(key, name);
  RegCloseKey(key);
  return r;
}

// A result of -1 means that no value could be read, so a stored -1 looks the same. Text that does
// not begin with a number gives 0.
LONG GetRegInteger(SHORT section, LONG id, LPCSTR name) {
  char value[20];
  if (GetRegString(section, id, name, value, sizeof value) == 0) return -1;
  return static_cast<LONG>(std::strtol(value, nullptr, 10));
}

SHORT SetRegInteger(SHORT section, LONG id, LPCSTR name, LONG value) {
  char text[20];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  return SetRegString(section, id, name, text);
}

SHORT GetRegBinary(SHORT section, LONG id, LPCSTR name, LPBYTE buffer, SHORT count) {
  if (!buffer || count <= 0) return 0;
  // Two hex digits a byte and the ending zero have to fit: count 4 asks for 10 bytes. A longer
  // stored value does not fit and gives -1 instead of its first bytes.
  std::string text(static_cast<std::size_t>(2 * count + 2), '\0');
  if (GetRegString(section, id, name, text.data(), static_cast<SHORT>(std::min(2 * count + 2, 0x7FFF))) == 0)
    return -1;
  text.resize(std::strlen(text.c_str()));
  if (text.size() < 2) return 0;
  return modelbase::HexToBytes(text, buffer, count);
}

// The result counts hex digits, not bytes: 4 bytes written give 8.
SHORT SetRegBinary(SHORT section, LONG id, LPCSTR name, const BYTE* data, SHORT count) {
  if (!data || count <= 0) return 0;
  return SetRegString(section, id, name, modelbase::BytesToHex(data, count).c_str());
}

}  // extern "C"
