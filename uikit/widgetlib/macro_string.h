// CMacroString: a resource text with its "$Name$" macros expanded from the
// global strings and the macro value tables of the module's string
// resources (the run from string 12832 on, and an optional extra run).
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

// First string of the macro value table every suite module carries.
inline constexpr UINT kMacroTableStart = 12832;
// Longest expanded text, in characters.
inline constexpr int kMacroTextMax = 511;

class WIDGETLIB_API CMacroString {
 public:
  CMacroString();
  CMacroString(const CString& text);  // NOLINT: also the copy constructor's routine
  CMacroString(const CMacroString& other);
  CMacroString(char ch, int repeat);
  CMacroString(LPCSTR text);  // NOLINT
  CMacroString(LPCSTR text, int length);
  ~CMacroString();
  CMacroString& operator=(const CMacroString& other);

  // Loads string `id`, from `module` (made the current resource module for
  // the call) or, when NULL, from the current resource modules.
  BOOL LoadStringA(UINT id, HMODULE module = HMODULE{});
  BOOL LoadString(UINT id, HMODULE module = HMODULE{}) { return LoadStringA(id, module); }
  // Expands the macros in place with the given flag word; the new length.
  int ExpandMacroStrings(UINT extra_table, WORD flags, HMODULE module = HMODULE{});
  BOOL LoadStringEx(UINT id, UINT extra_table, WORD flags, HMODULE module = HMODULE{});

  const CString& Str() const { return m_str; }
  operator LPCSTR() const { return m_str; }  // NOLINT
  int GetLength() const { return m_str.GetLength(); }

 private:
  CString m_str;
};
