// The file dialog driven by a person's steps: a dialog window with the name
// field, the type list and OK and Cancel (or the caller's old-style
// template), the caller's hook as a child dialog of it in the explorer
// style, the CDM_ messages answered by the dialog, and the notifications the
// system's dialog sends at each step.
#include <cstring>
#include <string>

#include "platform/dialog/common_dialog_error.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog.h"

namespace lumaro::dialog {
namespace {

constexpr int kTypeList = 1136;

std::string& LastName() {
  static thread_local std::string name;
  return name;
}

struct Run {
  LPOPENFILENAME ofn = nullptr;
  HWND dialog{};  // answers the CDM_ messages
  HWND hook{};    // gets the notifications
  std::string folder;
  std::string path_buffer;  // the path OFNOTIFY points at
};

std::string NameField(HWND dialog) {
  char text[1024] = {};
  GetDlgItemText(dialog, kFileDialogNameField, text, sizeof text);
  return text;
}

bool HasFolder(const std::string& name) {
  return name.find_first_of("\\/") != std::string::npos || (name.size() > 1 && name[1] == ':');
}

std::string FullPath(const Run& run, const std::string& name) {
  if (name.empty() || HasFolder(name) || run.folder.empty()) return name;
  return run.folder + (run.folder.back() == '\\' ? "" : "\\") + name;
}

// Copies `text` for a CDM_ request: its size with the terminator, or what
// it needs when the buffer is short (nothing copied then).
LRESULT CopyRequest(const std::string& text, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out || size <= text.size()) return static_cast<LRESULT>(text.size() + 1);
  std::memcpy(out, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size() + 1);
}

// The run of this thread's open dialog (one at a time: the dialog is modal).
Run*& CurrentRun() {
  static thread_local Run* run = nullptr;
  return run;
}

Run* RunOf(HWND dialog) {
  Run* run = CurrentRun();
  return run && run->dialog == dialog ? run : nullptr;
}

// The CDM_ requests; false for another message.
bool AnswerRequest(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  Run* run = RunOf(dialog);
  if (!run) return false;
  switch (msg) {
    case CDM_GETSPEC: *result = CopyRequest(NameField(dialog), wparam, lparam); return true;
    case CDM_GETFILEPATH: *result = CopyRequest(FullPath(*run, NameField(dialog)), wparam, lparam); return true;
    case CDM_GETFOLDERPATH: *result = CopyRequest(run->folder, wparam, lparam); return true;
    case CDM_SETCONTROLTEXT:
      SetDlgItemText(dialog, static_cast<int>(wparam), reinterpret_cast<LPCSTR>(lparam));
      *result = 0;
      return true;
    default: return false;
  }
}

INT_PTR CALLBACK ExplorerProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (!AnswerRequest(dialog, msg, wparam, lparam, &result)) return msg == WM_INITDIALOG;
  SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

// The old style: the caller's template is the dialog and its hook is its
// procedure; the dialog answers the requests itself.
INT_PTR CALLBACK OldStyleProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (AnswerRequest(dialog, msg, wparam, lparam, &result)) {
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
    return TRUE;
  }
  auto* run = CurrentRun();
  if (msg == WM_INITDIALOG) {
    auto* ofn = reinterpret_cast<LPOPENFILENAME>(lparam);
    auto hook = ofn && (ofn->Flags & OFN_ENABLEHOOK) ? reinterpret_cast<LPOFNHOOKPROC>(ofn->lpfnHook) : nullptr;
    return hook ? static_cast<INT_PTR>(hook(dialog, msg, wparam, lparam)) : TRUE;
  }
  auto hook = run && (run->ofn->Flags & OFN_ENABLEHOOK) ? reinterpret_cast<LPOFNHOOKPROC>(run->ofn->lpfnHook) : nullptr;
  return hook ? static_cast<INT_PTR>(hook(dialog, msg, wparam, lparam)) : FALSE;
}

lumaro::DialogTemplate ExplorerTemplate(const OPENFILENAME& ofn, bool save) {
  lumaro::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.cx = 280;
  t.cy = 90;
  t.caption = ofn.lpstrTitle ? ofn.lpstrTitle : (save ? "Save As" : "Open");
  t.items = {
      {WS_CHILD | WS_VISIBLE, 0, 6, 10, 50, 10, 0xFFFF, "Static", "File &name:"},
      {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 60, 8, 150, 12, static_cast<std::uint16_t>(kFileDialogNameField), "Edit", ""},
      {WS_CHILD | WS_VISIBLE, 0, 6, 30, 50, 10, 0xFFFF, "Static", save ? "Save as &type:" : "Files of &type:"},
      {WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x0003, 0, 60, 28, 150, 60, kTypeList, "ComboBox", ""},
      {WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x0001, 0, 220, 8, 50, 14, IDOK, "Button", save ? "&Save" : "&Open"},
      {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 220, 26, 50, 14, IDCANCEL, "Button", "Cancel"},
  };
  if (ofn.Flags & OFN_SHOWHELP)
    t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 220, 44, 50, 14, static_cast<std::uint16_t>(pshHelp),
                       "Button", "&Help"});
  return t;
}

// The hook hears `code` as the system's dialog sends it; its DWLP_MSGRESULT.
LRESULT Notify(Run& run, UINT code) {
  auto hook = (run.ofn->Flags & OFN_ENABLEHOOK) ? reinterpret_cast<LPOFNHOOKPROC>(run.ofn->lpfnHook) : nullptr;
  if (!hook || !run.hook) return 0;
  run.path_buffer = FullPath(run, NameField(run.dialog));
  OFNOTIFY notify{};
  notify.hdr.hwndFrom = run.dialog;
  notify.hdr.idFrom = 0;
  notify.hdr.code = code;
  notify.lpOFN = run.ofn;
  notify.pszFile = run.path_buffer.data();
  SetWindowLongPtr(run.hook, DWLP_MSGRESULT, 0);
  hook(run.hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  return GetWindowLongPtr(run.hook, DWLP_MSGRESULT);
}

// The chosen path into the caller's record, as the system's dialog fills it.
BOOL Accept(Run& run) {
  std::string path = FullPath(run, NameField(run.dialog));
  const std::size_t name_at = path.find_last_of("\\/:") == std::string::npos ? 0 : path.find_last_of("\\/:") + 1;
  std::size_t dot = path.find('.', name_at);
  LPOPENFILENAME ofn = run.ofn;
  if (dot == std::string::npos && ofn->lpstrDefExt && *ofn->lpstrDefExt) {
    path += ".";
    dot = path.size() - 1;
    path += ofn->lpstrDefExt[0] == '.' ? ofn->lpstrDefExt + 1 : ofn->lpstrDefExt;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile <= path.size()) return FailDialog(FNERR_BUFFERTOOSMALL);
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  ofn->nFileOffset = static_cast<WORD>(name_at);
  ofn->nFileExtension = dot == std::string::npos ? 0 : static_cast<WORD>(dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > path.size() - name_at)
    std::memcpy(ofn->lpstrFileTitle, path.c_str() + name_at, path.size() - name_at + 1);
  return TRUE;
}

// The hook's child dialog of the explorer style: an empty control-style
// dialog whose procedure is the hook.
HWND MakeHookChild(Run& run) {
  lumaro::DialogTemplate t;
  t.style = WS_CHILD | DS_CONTROL;
  auto hook = reinterpret_cast<LPOFNHOOKPROC>(run.ofn->lpfnHook);
  return CreateDialogIndirectParam(run.ofn->hInstance, &t, run.dialog, reinterpret_cast<DLGPROC>(hook),
                                   reinterpret_cast<LPARAM>(run.ofn));
}

void FillTypes(const Run& run) {
  const char* filter = run.ofn->lpstrFilter;
  if (!filter) return;
  // Pairs of zero-ended texts ending with an empty one: the list shows the first of each.
  for (int n = 0; *filter && n < 256; ++n) {
    SendDlgItemMessage(run.dialog, kTypeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter));
    filter += std::strlen(filter) + 1;
    if (!*filter) break;
    filter += std::strlen(filter) + 1;
  }
  const int index = run.ofn->nFilterIndex > 0 ? static_cast<int>(run.ofn->nFilterIndex) - 1 : 0;
  SendDlgItemMessage(run.dialog, kTypeList, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

BOOL Steps(Run& run, const std::vector<FileDialogStep>& steps) {
  for (const FileDialogStep& step : steps) {
    switch (step.kind) {
      case FileDialogStep::kChooseType:
        run.ofn->nFilterIndex = static_cast<DWORD>(step.type);
        SendDlgItemMessage(run.dialog, kTypeList, CB_SETCURSEL, static_cast<WPARAM>(step.type - 1), 0);
        Notify(run, CDN_TYPECHANGE);
        break;
      case FileDialogStep::kTypeName: SetDlgItemText(run.dialog, kFileDialogNameField, step.name.c_str()); break;
      case FileDialogStep::kPressOk:
        if (NameField(run.dialog).empty() || !IsValidFileName(NameField(run.dialog))) break;
        // The record holds the chosen path when the hook checks it; a
        // non-zero answer keeps the dialog open for the next steps.
        if (!Accept(run)) return FALSE;
        if (Notify(run, CDN_FILEOK) != 0) break;
        return TRUE;
      case FileDialogStep::kCancel: return FALSE;
      case FileDialogStep::kPressHelp:
        if (!(run.ofn->Flags & OFN_SHOWHELP)) break;
        Notify(run, CDN_HELP);
        SendFileDialogHelp(*run.ofn, run.dialog);
        break;
      case FileDialogStep::kLook:
        if (step.look) step.look(run.dialog);
        break;
    }
  }
  return FALSE;
}

}  // namespace

std::string LastFileDialogName() { return LastName(); }

BOOL RunScriptedFileDialog(LPOPENFILENAME ofn, bool save, const std::vector<FileDialogStep>& steps) {
  Run run;
  run.ofn = ofn;
  run.folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  Run* outer = CurrentRun();
  CurrentRun() = &run;
  const bool explorer = (ofn->Flags & OFN_EXPLORER) || !(ofn->Flags & OFN_ENABLETEMPLATE);
  if (explorer) {
    const lumaro::DialogTemplate t = ExplorerTemplate(*ofn, save);
    run.dialog = CreateDialogIndirectParam(HINSTANCE(), &t, ofn->hwndOwner, ExplorerProc, 0);
    if (run.dialog && (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook) run.hook = MakeHookChild(run);
  } else {
    lumaro::DialogTemplate t;
    if (LoadDialogTemplate(ofn->hInstance, ofn->lpTemplateName, &t)) {
      run.dialog = CreateDialogIndirectParam(ofn->hInstance, &t, ofn->hwndOwner, OldStyleProc,
                                             reinterpret_cast<LPARAM>(ofn));
      run.hook = run.dialog;
    }
  }
  BOOL chosen = FALSE;
  if (run.dialog) {
    FillTypes(run);
    // The proposed name, as the dialog shows it.
    if (ofn->lpstrFile) SetDlgItemText(run.dialog, kFileDialogNameField, ofn->lpstrFile);
    Notify(run, CDN_INITDONE);
    chosen = Steps(run, steps);
    LastName() = NameField(run.dialog);
    DestroyWindow(run.dialog);
  } else {
    FailDialog(explorer ? 0x0002 : 0x000B);  // CDERR_INITIALIZATION, CDERR_LOADRESFAILURE
  }
  CurrentRun() = outer;
  return chosen;
}

}  // namespace lumaro::dialog
