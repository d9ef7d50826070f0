// The global strings table, its language section, and the INI lookup chain.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/modelbase/copy_state.h"

namespace modelbase {
namespace {

GlobalStrTable* TableOf(LPVOID table) { return table ? static_cast<GlobalStrTable*>(table) : State().globals; }

const std::string* Find(const GlobalStrTable* table, LPCSTR name) {
  if (!table || !name) return nullptr;
  for (const auto& [key, value] : table->entries)
    if (lumaro::CompareNoCase(key.c_str(), name) == 0) return &value;
  return nullptr;
}

bool AddSection(GlobalStrTable& table, LPCSTR file, LPCSTR section) {
  SHORT count = 0;
  HGLOBAL keys = GetIniFields(file, section, &count);
  if (!keys) return false;
  auto* list = static_cast<const char*>(GlobalLock(keys));
  for (const char* key = list; *key; key += std::strlen(key) + 1) {
    char value[1024];
    GetIniString(section, key, value, sizeof value, file);
    table.entries.emplace_back(key, value);
  }
  GlobalUnlock(keys);
  GlobalFree(keys);
  return true;
}

// A value found by a lookup, expanded in place by the same flags and chain.
SHORT Answer(const std::string& value, WORD flags, LPSTR out, SHORT room, MacroLookupProc chain, LPVOID context) {
  if (PutLookupValue(value, out, room) == 0 && value.empty()) return 0;
  return MacroExpandString(out, room, flags, chain, context);
}

}  // namespace


}  // namespace modelbase

extern "C" {

SHORT GetGlobalStrLangSec(LPCSTR file, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return 0;
  std::string result = "Global Strings: ENU";
  SHORT count = 0;
  HGLOBAL sections = GetIniSections(file, "Global Strings", &count);
  char code[16] = "";
  if (sections && GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, code, sizeof code) > 0) {
    std::string exact = "Global Strings: " + lumaro::UpperString(code);
    std::string two = exact.substr(0, std::strlen("Global Strings: ") + 2);
    auto* list = static_cast<const char*>(GlobalLock(sections));
    std::string partial;
    bool found = false;
    for (const char* s = list; *s && !found; s += std::strlen(s) + 1) {
      if (lumaro::CompareNoCase(s, exact.c_str()) == 0) {
        result = s;
        found = true;
      } else if (partial.empty() && std::strstr(s, two.c_str())) {
        partial = s;
      }
    }
    if (!found && !partial.empty()) result = partial;
    GlobalUnlock(sections);
  }
  if (sections) GlobalFree(sections);
  return CopyStringN(buffer, result.c_str(), size);
}

SHORT InitGlobalStrs(HMODULE module, LPCSTR file, LPCSTR section) {
  modelbase::CopyState& s = modelbase::State();
  if (file) {
    TermGlobalStrs();
  } else if (s.globals) {
    return 0;
  }
  char path[MAX_PATH] = "";
  if (file) {
    CopyStringN(path, file, sizeof path);
  } else if (!GetProdInfoFileName(module ? module : modelbase::Owner(), nullptr, path, sizeof path)) {
    return 0;
  }
  ClearIniCache(path);
  auto* table = new GlobalStrTable;
  bool built;
  if (section) {
    built = modelbase::AddSection(*table, path, section);
  } else {
    char language[64];
    GetGlobalStrLangSec(path, language, sizeof language);
    // "Global Strings" first: its names hide the same names of the language section.
    built = modelbase::AddSection(*table, path, "Global Strings") && modelbase::AddSection(*table, path, language);
  }
  if (built) {
    s.globals = table;
    ExpandGlobalStrs(table);
  } else {
    delete table;
  }
  modelbase::ReadRegistryBases(path);
  return 0;
}

SHORT TermGlobalStrs() {
  modelbase::CopyState& s = modelbase::State();
  SHORT count = s.globals ? static_cast<SHORT>(s.globals->entries.size()) : 0;
  delete s.globals;
  s.globals = nullptr;
  return count;
}

LPCSTR IsGlobalStr(LPCSTR name) {
  const std::string* value = modelbase::Find(modelbase::State().globals, name);
  return value ? value->c_str() : nullptr;
}

SHORT SearchGlobalList(LPCSTR name, WORD, LPSTR out, SHORT room, LPVOID table) {
  GlobalStrTable* t = modelbase::TableOf(table);
  const std::string* value = modelbase::Find(t, name);
  if (!value) return 0;
  return modelbase::Answer(*value, kNamePathFlags, out, room, SearchGlobalList, t);
}

void ExpandGlobalStrs(LPVOID table) {
  GlobalStrTable* t = modelbase::TableOf(table);
  if (!t) return;
  for (auto& entry : t->entries) {
    std::vector<char> work(1024);
    CopyStringN(work.data(), entry.second.c_str(), static_cast<SHORT>(work.size()));
    MacroExpandString(work.data(), static_cast<SHORT>(work.size()), kNamePathFlags, SearchGlobalList, t);
    entry.second = work.data();
  }
}

SHORT GetIniGlobal(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context) {
  if (!name || !out || room <= 0) return 0;
  LPCSTR file = context ? static_cast<IniMacroContext*>(context)->iniFile : nullptr;
  if (const std::string* value = modelbase::Find(modelbase::State().globals, name))
    return modelbase::Answer(*value, flags, out, room, GetIniGlobal, context);
  if (file) {
    char language[64];
    GetGlobalStrLangSec(file, language, sizeof language);
    for (LPCSTR section : {static_cast<LPCSTR>(language), "Global Strings", "Globals"}) {
      std::string value = modelbase::ReadProfile(section, name, file);
      if (!value.empty()) return modelbase::Answer(value, flags, out, room, GetIniGlobal, context);
    }
    char product[80];
    if (GetPrivateProfileString("Globals", "Product", "", product, sizeof product, file) > 0) {
      WORD model = GetModelIDFromStr(product);
      char value[1024];
      if (model && GetRegStringEx(kRegModelEnv, model, name, value, sizeof value, kNamePathFlags) > 0)
        return modelbase::Answer(value, flags, out, room, GetIniGlobal, context);
    }
  }
  return 0;
}

}  // extern "C"
