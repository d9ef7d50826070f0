// Resource strings: two alternating 512-character buffers, and the resource
// lookup chain through the macro tables of the owning module.
#include <cstring>
#include <string>

#include "foundation/modelbase/copy_state.h"

namespace modelbase {
namespace {

constexpr SHORT kResBuffer = 512;

struct ResMacroContext {
  UINT tables[2];
};

SHORT ResourceLookup(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context);

// The value of `name` in the macro table starting at string `first`: strings
// "name=value" up to one that cannot be loaded or begins with "*".
bool FindInTable(UINT first, LPCSTR name, std::string& value) {
  char text[kResBuffer];
  for (UINT id = first; id <= 0xFFFF; ++id) {
    if (LoadString(Owner(), id, text, sizeof text) <= 0 || text[0] == '*') return false;
    const char* eq = std::strchr(text, '=');
    if (!eq) continue;
    std::string key(text, static_cast<std::size_t>(eq - text));
    if (lumaro::CompareNoCase(key.c_str(), name) == 0) {
      value = eq + 1;
      return true;
    }
  }
  return false;
}

SHORT ResourceLookup(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context) {
  if (!name || !out || room <= 0) return 0;
  if (const char* value = IsGlobalStr(name)) {
    CopyStringN(out, value, room);
    return MacroExpandString(out, room, flags, ResourceLookup, context);
  }
  auto* c = static_cast<ResMacroContext*>(context);
  std::string value;
  for (UINT table : c->tables) {
    if (table && FindInTable(table, name, value)) {
      char work[kResBuffer];
      CopyStringN(work, value.c_str(), sizeof work);
      MacroExpandString(work, sizeof work, flags, ResourceLookup, context);
      return CopyStringN(out, work, room);
    }
  }
  return 0;
}

}  // namespace
}  // namespace modelbase

extern "C" {

LPSTR GetResString(HMODULE module, UINT id) {
  static char buffers[2][modelbase::kResBuffer];
  static int turn = 0;
  char* buffer = buffers[turn];
  // The turn passes only when the string could be loaded.
  if (LoadString(module, id & 0xFFFF, buffer, modelbase::kResBuffer) > 0) {
    turn = 1 - turn;
  } else {
    buffer[0] = '\0';
  }
  return buffer;
}

LPSTR GetResStringEx(HMODULE module, UINT id, UINT table1, UINT table2, WORD flags) {
  LPSTR text = GetResString(module, id);
  modelbase::ResMacroContext context{{table1, table2}};
  MacroExpandString(text, modelbase::kResBuffer, flags, modelbase::ResourceLookup, &context);
  return text;
}

LPSTR ExpandStringFromRes(LPSTR buffer, SHORT size, LONG, UINT table1, UINT table2, WORD flags) {
  modelbase::ResMacroContext context{{table1, table2}};
  MacroExpandString(buffer, size, flags, modelbase::ResourceLookup, &context);
  return buffer;
}

}  // extern "C"
