/*
 * Runs the file and font dialogs through callbacks of the process: the entry points at the end
 * clear this thread's error, copy the callback they need and turn its answer into the caller's
 * record. A file dialog goes to the script when one is set and to the responder otherwise; a font
 * dialog knows only a responder. The callbacks are shared by all threads under one mutex, while
 * the error code belongs to one thread, so CommDlgExtendedError must be called on the thread that
 * ran the dialog.
 */
#include "platform/dialog/common_dialogs.h"

#include "platform/dialog/common_dialog_error.h"

#include <cstring>
#include <mutex>

namespace lumaro::dialog {
namespace {

struct Responders {
  std::mutex lock;
  FileDialogResponder file;
  FileDialogScript script;
  FontDialogResponder font;
};

Responders& State() {
  // Made on first use and never deleted, so a call during static destruction still finds a live
  // mutex.
  static auto* state = new Responders;
  return *state;
}

thread_local DWORD last_error = 0;

BOOL Fail(DWORD error) {
  last_error = error;
  return FALSE;
}

// Copies `text` into a buffer of `size` characters; false when it does not fit.
bool CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
  // The terminator needs room too: "a.txt" has 5 characters and fits from size 6 on.
  if (!buffer || size <= text.size()) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

BOOL RunFileDialog(LPOPENFILENAME ofn, bool save) {
  // Cleared first, so that FALSE with code 0 means cancelled rather than failed.
  last_error = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) return Fail(CDERR_STRUCTSIZE);
  if (DWORD error = FileDialogOpenError(*ofn)) return Fail(error);
  FileDialogResponder responder;
  FileDialogScript script;
  {
    // The callbacks are copied under the lock but called after it is released; one that sets a
    // responder or opens another dialog would otherwise deadlock on this non-recursive mutex.
    std::lock_guard<std::mutex> guard(State().lock);
    responder = State().file;
    script = State().script;
  }
  if (script) return RunScriptedFileDialog(ofn, save, script(*ofn, save));
  std::optional<std::string> chosen = responder ? responder(*ofn, save) : std::nullopt;
  if (!chosen || chosen->empty()) return FALSE;
  if (!IsValidFileName(*chosen)) return Fail(FNERR_INVALIDFILENAME);
  std::string path = *chosen;
  // For "C:\dir\a" the name starts at 7; with the default extension "txt" the path becomes
  // "C:\dir\a.txt", the dot is at 8 and nFileExtension is 9.
  std::size_t name_at = path.find_last_of("\\/:");
  name_at = name_at == std::string::npos ? 0 : name_at + 1;
  std::size_t dot = path.find('.', name_at);
  if (dot == std::string::npos && ofn->lpstrDefExt && *ofn->lpstrDefExt) {
    path += ".";
    dot = path.size() - 1;
    path += ofn->lpstrDefExt;
  }
  if (!CopyOut(path, ofn->lpstrFile, ofn->nMaxFile)) {
    // The system's dialog reports the size it needs in the buffer's first word.
    if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
      auto needed = static_cast<WORD>(path.size() + 1);
      std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
    }
    return Fail(FNERR_BUFFERTOOSMALL);
  }
  ofn->nFileOffset = static_cast<WORD>(name_at);
  ofn->nFileExtension = dot == std::string::npos ? 0 : static_cast<WORD>(dot + 1);
  // The title is optional: a buffer too short for it stays unchanged and the dialog still answers
  // TRUE.
  if (ofn->lpstrFileTitle) CopyOut(path.substr(name_at), ofn->lpstrFileTitle, ofn->nMaxFileTitle);
  return TRUE;
}

}  // namespace

void SetExtendedError(DWORD error) { last_error = error; }
BOOL FailDialog(DWORD error) { return Fail(error); }

void SetFileDialogResponder(FileDialogResponder responder) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().file = std::move(responder);
}

void SetFileDialogScript(FileDialogScript script) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().script = std::move(script);
}

void SetFontDialogResponder(FontDialogResponder responder) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().font = std::move(responder);
}

}  // namespace lumaro::dialog

BOOL GetSaveFileName(LPOPENFILENAME ofn) { return lumaro::dialog::RunFileDialog(ofn, true); }

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return lumaro::dialog::RunFileDialog(ofn, false); }

BOOL ChooseFont(LPCHOOSEFONT cf) {
  using namespace lumaro::dialog;
  last_error = 0;
  if (!cf || cf->lStructSize != sizeof(CHOOSEFONT) || !cf->lpLogFont) return Fail(CDERR_STRUCTSIZE);
  FontDialogResponder responder;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    responder = State().font;
  }
  std::optional<ChosenFont> chosen = responder ? responder(*cf) : std::nullopt;
  if (!chosen) return FALSE;
  *cf->lpLogFont = chosen->font;
  cf->iPointSize = chosen->point_size_tenths;
  return TRUE;
}

DWORD CommDlgExtendedError() { return lumaro::dialog::last_error; }
