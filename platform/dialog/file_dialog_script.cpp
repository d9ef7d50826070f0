// The file dialog driven by a person's steps: a dialog window with the name
// field, the type list and OK and Cancel (or the caller's old-style
// template), the caller's hook and template as a child dialog of it in the
// explorer style, the CDM_ messages answered by the dialog, and the
// notifications the system's dialog sends at each step.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dialog/common_dialog_error.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "platform/kernel/paths.h"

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

INT_PTR CALLBACK TemplateOnlyProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The caller's template below the dialog's own controls, the dialog grown to
// hold it (wider when the template is).
void PlaceBelowControls(HWND dialog, HWND child) {
  RECT own{}, frame{}, extra{};
  GetClientRect(dialog, &own);
  GetWindowRect(dialog, &frame);
  GetClientRect(child, &extra);
  SetWindowPos(child, HWND(), 0, own.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const int width = std::max(own.right, extra.right), height = own.bottom + extra.bottom;
  SetWindowPos(dialog, HWND(), 0, 0, frame.right - frame.left + width - own.right,
               frame.bottom - frame.top + height - own.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

// The hook's child dialog of the explorer style, told WM_INITDIALOG with the
// caller's record: the caller's template (OFN_ENABLETEMPLATE) or an empty
// control-style dialog; its procedure is the hook. Null with `failed` set
// when the template is not in the caller's module.
HWND MakeChild(Run& run, bool* failed) {
  LPOPENFILENAME ofn = run.ofn;
  auto hook = (ofn->Flags & OFN_ENABLEHOOK) ? reinterpret_cast<DLGPROC>(ofn->lpfnHook) : nullptr;
  const bool with_template = ofn->Flags & OFN_ENABLETEMPLATE;
  lumaro::DialogTemplate t;
  if (with_template && !LoadDialogTemplate(ofn->hInstance, ofn->lpTemplateName, &t)) {
    *failed = true;
    return nullptr;
  }
  if (!with_template && !hook) return nullptr;
  t.x = t.y = 0;
  t.style = WS_CHILD | DS_CONTROL | (with_template ? WS_VISIBLE : 0);
  t.ex_style |= WS_EX_CONTROLPARENT;  // its controls take part in the dialog's tab order
  HWND child = CreateDialogIndirectParam(ofn->hInstance, &t, run.dialog, hook ? hook : TemplateOnlyProc,
                                         reinterpret_cast<LPARAM>(ofn));
  if (child && with_template) PlaceBelowControls(run.dialog, child);
  return child;
}

// A file the person selects in the folder's list: only an existing one; a
// full path takes the dialog to its folder.
bool SelectFile(Run& run, const std::string& file) {
  const std::string path = FullPath(run, file);
  const DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::size_t cut = path.find_last_of("\\/");
  if (HasFolder(file) && cut != std::string::npos) run.folder = path.substr(0, cut);
  SetDlgItemText(run.dialog, kFileDialogNameField, cut == std::string::npos ? path.c_str() : path.c_str() + cut + 1);
  return true;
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
      case FileDialogStep::kSelectFile:
        if (SelectFile(run, step.name)) Notify(run, CDN_SELCHANGE);
        break;
    }
  }
  return FALSE;
}

}  // namespace

std::string LastFileDialogName() { return LastName(); }

std::string FileDialogItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  const Run* run = RunOf(dialog);
  if (!item && run && run->hook && run->hook != dialog) item = GetDlgItem(run->hook, id);
  char text[1024] = "";
  if (item) GetWindowText(item, text, sizeof text);
  return text;
}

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
    bool failed = false;
    if (run.dialog) run.hook = MakeChild(run, &failed);
    if (failed) {
      DestroyWindow(run.dialog);
      run.dialog = HWND();
    }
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
    // CDERR_INITIALIZATION, or CDERR_FINDRESFAILURE for a template not found
    FailDialog(explorer && !(ofn->Flags & OFN_ENABLETEMPLATE) ? 0x0002 : 0x0006);
  }
  CurrentRun() = outer;
  return chosen;
}

}  // namespace lumaro::dialog
