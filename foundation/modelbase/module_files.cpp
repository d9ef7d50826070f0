// Module file names from the product INI's "Module File Names" section.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/modelbase/copy_state.h"

namespace modelbase {
namespace {

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// Splits "name:flag" into the name and the flag number.
long SplitFlag(std::string& field) {
  std::size_t colon = field.find(':');
  if (colon == std::string::npos) return 0;
  long flag = std::strtol(field.c_str() + colon + 1, nullptr, 10);
  field = Trimmed(field.substr(0, colon));
  return flag;
}

// "ModNameFmt" is text from a file: its "%s" places take the name and the
// extension; nothing else of it is interpreted.
std::string FormatModuleName(std::string format, const std::vector<std::string>& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next < args.size()) out += args[next++];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

struct ModuleEntry {
  std::string path;
  std::string directory;
  std::string companion_key;
  long companion_flag = 0;
};

// Steps common to a module key and its companion: split, name, path, macros.
bool ResolveModuleKey(LPCSTR key, const std::string& ini, ModuleEntry& entry) {
  char value[512];
  if (GetIniString("Module File Names", key, value, sizeof value, ini.c_str()) == 0) return false;
  std::vector<std::string> fields;
  std::string text = value;
  for (int i = 0; i < 3; ++i) {
    std::size_t comma = text.find(',');
    fields.push_back(Trimmed(text.substr(0, comma)));
    text = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  }
  fields.push_back(Trimmed(text));
  std::string name = fields[0];
  long name_flag = SplitFlag(name);
  entry.directory = fields[2];
  entry.companion_key = fields[3];
  entry.companion_flag = SplitFlag(entry.companion_key);
  std::string file = name;
  if (name_flag != 0) {
    char format[MAX_PATH];
    GetIniStringEx("Module File Names", "ModNameFmt", format, sizeof format, ini.c_str(), kNamePathFlags);
    file = fields[1].empty() ? FormatModuleName(format, {name}) : FormatModuleName(std::string(format) + ".%s", {name, fields[1]});
  }
  char path[MAX_PATH];
  BuildPathName(path, sizeof path, entry.directory.c_str(), file.c_str());
  IniMacroContext context{ini.c_str()};
  MacroExpandString(path, sizeof path, kNamePathFlags, ModuleMacroLookup, &context);
  entry.path = path;
  return true;
}

}  // namespace
}  // namespace modelbase

extern "C" {

SHORT ModuleMacroLookup(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context) {
  if (!name || !out || room <= 0) return 0;
  LPCSTR file = context ? static_cast<IniMacroContext*>(context)->iniFile : nullptr;
  std::string value;
  if (const char* global = IsGlobalStr(name)) {
    value = global;
  } else if (file && !(value = modelbase::ReadProfile("Globals", name, file)).empty()) {
  } else if (file) {
    char product[80];
    if (GetPrivateProfileString("Globals", "Product", "", product, sizeof product, file) > 0) {
      char found[1024];
      WORD model = GetModelIDFromStr(product);
      if (model && GetRegStringEx(kRegModelEnv, model, name, found, sizeof found, kNamePathFlags) > 0) value = found;
    }
  }
  if (value.empty()) return 0;
  CopyStringN(out, value.c_str(), room);
  return MacroExpandString(out, room, flags, ModuleMacroLookup, context);
}

BOOL GetProdModuleFileInfo(HMODULE module, LPCSTR moduleKey, ProdModuleFileInfo* info) {
  if (!info || !moduleKey) return FALSE;
  InitGlobalStrs(module, nullptr, nullptr);
  std::memset(info, 0, sizeof *info);
  char ini[MAX_PATH];
  if (!GetProdInfoFileName(module ? module : modelbase::Owner(), nullptr, ini, sizeof ini)) return FALSE;
  modelbase::ModuleEntry entry;
  if (!modelbase::ResolveModuleKey(moduleKey, ini, entry)) return FALSE;
  CopyStringN(info->szModulePath, entry.path.c_str(), MAX_PATH);
  CopyStringN(info->szDirectory, entry.directory.c_str(), MAX_PATH);
  info->bCompanion = entry.companion_flag != 0;
  modelbase::ModuleEntry companion;
  if (!entry.companion_key.empty() && modelbase::ResolveModuleKey(entry.companion_key.c_str(), ini, companion) &&
      !companion.path.empty()) {
    std::string path = companion.path;
    char model[20];
    GetIniString("Product Identity", "ModelID", model, sizeof model, ini);
    char language[10];
    if (GetRegString(kRegModelEnv, std::strtol(model, nullptr, 10), "Language", language, sizeof language) > 0)
      path += std::string(".") + language;
    CopyStringN(info->szCompanionPath, path.c_str(), MAX_PATH);
  }
  return TRUE;
}

BOOL GetProdModuleFileName(HMODULE module, LPCSTR moduleKey, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return FALSE;
  buffer[0] = '\0';
  ProdModuleFileInfo info;
  if (!GetProdModuleFileInfo(module, moduleKey, &info) || !info.szModulePath[0]) return FALSE;
  CopyStringN(buffer, info.szModulePath, size);
  return CheckFileExists(info.szModulePath);
}

}  // extern "C"
