#include "uikit/widgetlib/macro_string.h"

#include "foundation/modelbase/modelbase.h"

CMacroString::CMacroString() = default;
CMacroString::CMacroString(const CString& text) : m_str(text) {}
CMacroString::CMacroString(const CMacroString& other) : m_str(other.m_str) {}
CMacroString::CMacroString(char ch, int repeat) : m_str(ch, repeat) {}
CMacroString::CMacroString(LPCSTR text) : m_str(text) {}
CMacroString::CMacroString(LPCSTR text, int length) : m_str(text, length) {}
CMacroString::~CMacroString() = default;

CMacroString& CMacroString::operator=(const CMacroString& other) {
  m_str = other.m_str;
  return *this;
}

BOOL CMacroString::LoadStringA(UINT id, HMODULE module) {
  if (!module) return m_str.LoadString(id);
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  BOOL found = m_str.LoadString(id);
  AfxSetResourceHandle(previous);
  return found;
}

int CMacroString::ExpandMacroStrings(UINT extra_table, WORD flags, HMODULE module) {
  // The macro tables are read from the string module, which is swapped for
  // the call: the process has one, so two threads must not expand at once.
  HMODULE previous = GetModelBaseOwner();
  SetModelBaseOwner(module ? module : AfxGetResourceHandle());
  if (m_str.GetLength() > kMacroTextMax) m_str = m_str.Left(kMacroTextMax);
  LPSTR buffer = m_str.GetBuffer(kMacroTextMax + 1);
  ExpandStringFromRes(buffer, kMacroTextMax + 1, 0, extra_table, kMacroTableStart, flags);
  m_str.ReleaseBuffer();
  SetModelBaseOwner(previous);
  return m_str.GetLength();
}

BOOL CMacroString::LoadStringEx(UINT id, UINT extra_table, WORD flags, HMODULE module) {
  BOOL found = LoadStringA(id, module);
  if (found) ExpandMacroStrings(extra_table, flags, module);
  return found;
}
