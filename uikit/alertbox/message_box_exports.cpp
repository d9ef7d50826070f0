// The message box exports: positional forms fill a record, the Ex forms add
// the source file and line for the details box.
#include <new>

#include "uikit/alertbox/alertbox.h"
#include "uikit/alertbox/alertbox_module.h"
#include "uikit/alertbox/positional_params.h"
#include "uikit/alertbox/vorne_msg_dialog.h"

namespace {

// Keeps the dialog on the stack and returns its answer when the modal run ends. Exceptions become
// error codes here, so none leaves an exported function.
int RunBox(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line) {
  try {
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    alertbox::ResourceScope scope;
    CVorneMsgDialog dialog(params, source_file, line, false);
    return dialog.RunModal();
  } catch (const std::bad_alloc&) {
    // Caught ahead of the catch-all, which would otherwise report it as kMsgErrorModalLoop.
    return kMsgErrorNoMemory;
  } catch (...) {
    return kMsgErrorModalLoop;
  }
}

}  // namespace

int VorneMessageBox(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module, LPCSTR text,
                    LPCSTR headline, UINT type) {
  VORNEMSGBOXPARAMS p = alertbox::PositionalParams(owner, style, device_id, picture, module, text, headline, type);
  return RunBox(&p, nullptr, 0);
}

int VorneMessageBoxEx(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module, LPCSTR text,
                      LPCSTR headline, UINT type, LPCSTR source_file, LONG line) {
  VORNEMSGBOXPARAMS p = alertbox::PositionalParams(owner, style, device_id, picture, module, text, headline, type);
  // A null file becomes "", so the Ex forms hand on a non-null pointer where the plain ones pass
  // null.
  return RunBox(&p, source_file ? source_file : "", line);
}

int VorneMessageBoxIndirect(const VORNEMSGBOXPARAMS* params) { return RunBox(params, nullptr, 0); }

int VorneMessageBoxIndirectEx(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line) {
  return RunBox(params, source_file ? source_file : "", line);
}
