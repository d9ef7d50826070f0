// The expansion flag word: comment cut, $name$ macros, trims, unquoting and
// the short path form; and the extraction of delimited fields.
#include <cstring>
#include <string>

#include "foundation/modelbase/copy_state.h"

namespace modelbase {
namespace {

// Lookups expand the values they find through the same engine; a macro whose
// value refers to itself, directly or through others, would recurse without
// end. Below this depth a lookup is not made and the macro stays as written.
thread_local int expansion_depth = 0;
// Values that each name several macros multiply the lookups level by level;
// one expansion, with all that it expands in turn, makes at most this many.
constexpr int kLookupBudget = 1024;
thread_local int lookups_left = 0;

char CommentChar(WORD flags) { return (flags & kExpandDelimiterMask) ? static_cast<char>(flags & 0xFF) : ';'; }
char Delimiter(WORD flags) { return (flags & kExpandDelimiterMask) ? static_cast<char>(flags & 0xFF) : ','; }

void CutComment(char* text, WORD flags) {
  char comment = CommentChar(flags);
  bool quotes = flags & kExpandQuotes, inside = false;
  for (char* p = text; *p; ++p) {
    if (quotes && *p == '"') {
      if (p[1] == '"') {
        ++p;  // a doubled quote is one quote character
        continue;
      }
      inside = !inside;
      continue;
    }
    if (*p == comment && !inside) {
      *p = '\0';
      return;
    }
  }
}

void ExpandMacros(char* text, SHORT size, WORD flags, MacroLookupProc lookup, LPVOID context) {
  std::string saved = text;
  int o = 0;
  const int last = size - 1;  // the terminator's place
  auto put = [&](const std::string& s) {
    for (char c : s) {
      if (o >= last) return;
      text[o++] = c;
    }
  };
  for (std::size_t i = 0; i < saved.size();) {
    if (saved[i] != '$') {
      if (o < last) text[o++] = saved[i];
      ++i;
      continue;
    }
    std::size_t close = saved.find('$', i + 1);
    if (close == std::string::npos) break;  // an unpaired "$" and what follows are dropped
    if (close == i + 1) {
      put("$$");  // two dollar signs stay as they are
      i = close + 1;
      continue;
    }
    std::string name = saved.substr(i + 1, std::min<std::size_t>(close - i - 1, 49));
    SHORT got = 0;
    if (o < last && expansion_depth < kMaxMacroDepth && lookups_left > 0) {
      --lookups_left;
      ++expansion_depth;
      text[o] = '\0';
      got = lookup(name.c_str(), flags, text + o, static_cast<SHORT>(size - o), context);
      --expansion_depth;
    }
    if (got > 0) {
      o += static_cast<int>(strnlen(text + o, static_cast<std::size_t>(size - o - 1)));
    } else {
      put(saved.substr(i, close - i + 1));  // kept as written, within the buffer
    }
    i = close + 1;
  }
  text[o] = '\0';
}

}  // namespace
}  // namespace modelbase

extern "C" {

SHORT MacroExpandString(LPSTR text, SHORT size, WORD flags, MacroLookupProc lookup, LPVOID context) {
  if (!text || !lookup || size <= 0) return 0;
  text[size - 1] = '\0';
  if (flags & kExpandCutComment) modelbase::CutComment(text, flags);
  if (flags & kExpandMacros) {
    if (modelbase::expansion_depth == 0) modelbase::lookups_left = modelbase::kLookupBudget;
    modelbase::ExpandMacros(text, size, flags, lookup, context);
  }
  if (flags & kExpandTrimTrailing) TrimTrailingBlanks(text);
  if (flags & kExpandTrimLeading) TrimLeadingBlanks(text);
  if ((flags & kExpandQuotes) && (flags & kExpandUnquote)) UnquoteString(text);
  if (flags & kExpandShortPath) {
    char shortened[MAX_PATH];
    DWORD n = GetShortPathName(text, shortened, sizeof shortened);
    if (n == 0 || n > 256) {
      text[0] = '\0';
    } else {
      CopyStringN(text, shortened, size);
    }
  }
  return static_cast<SHORT>(std::strlen(text));
}

SHORT GetRegParam(LPCSTR text, SHORT field, LPSTR buffer, SHORT size, WORD flags) {
  if (!text || !buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (field < 1) return 0;
  char delimiter = modelbase::Delimiter(flags);
  bool quotes = flags & kExpandQuotes, inside = false;
  SHORT number = 1, o = 0;
  for (const char* p = text; *p; ++p) {
    if (quotes && *p == '"') inside = !inside;
    if (*p == delimiter && !inside) {
      if (number++ == field) break;
      continue;
    }
    if (number == field && o < size - 1) buffer[o++] = *p;
  }
  buffer[o] = '\0';
  if (flags & kExpandTrimTrailing) TrimTrailingBlanks(buffer);
  if (flags & kExpandTrimLeading) TrimLeadingBlanks(buffer);
  if ((flags & kExpandQuotes) && (flags & kExpandUnquote)) UnquoteString(buffer);
  if (flags & kExpandShortPath) {
    char shortened[MAX_PATH];
    DWORD n = GetShortPathName(buffer, shortened, sizeof shortened);
    if (n == 0 || n >= static_cast<DWORD>(size) || n > 256) {
      buffer[0] = '\0';
    } else {
      CopyStringN(buffer, shortened, size);
    }
  }
  return static_cast<SHORT>(std::strlen(buffer));
}

SHORT GetIniParam(LPCSTR text, SHORT field, LPSTR buffer, SHORT size, WORD flags) {
  if (!buffer || size <= 0) return 0;
  // A field longer than 255 characters is cut.
  char work[256];
  GetRegParam(text, field, work, sizeof work, static_cast<WORD>(flags & ~kExpandShortPath));
  return CopyStringN(buffer, work, size) ? static_cast<SHORT>(std::strlen(buffer)) : 0;
}

}  // extern "C"
