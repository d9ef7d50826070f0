/*
 * Wraps the common open and save dialogs in an object whose virtual handlers run while the dialog
 * is up. The constructor points m_ofn at the object's own buffers, DoModal registers the object in
 * Running() and shows the dialog, and the hook looks it up there to pass notifications on. The
 * name getters afterwards take the chosen path in m_ofn apart.
 */
#include "platform/framework/file_dialog.h"

#include <algorithm>

#include "platform/dialog/dialog.h"
#include "platform/kernel/message_box.h"

namespace {

// The dialog of this thread's DoModal (the dialog is modal: one at a time).
CFileDialog*& Running() {
  // The hook looks its object up here; being thread-local, dialogs on different threads do not see
  // each other's.
  static thread_local CFileDialog* running = nullptr;
  return running;
}

UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT msg, WPARAM, LPARAM lparam) {
  CFileDialog* self = Running();
  if (!self) return 0;
  if (msg == WM_INITDIALOG) {
    self->m_hWnd = hook;
    return self->OnInitDialog();
  }
  if (msg != WM_NOTIFY) return 0;
  const auto* notify = reinterpret_cast<const OFNOTIFY*>(lparam);
  if (notify->hdr.code == CDN_TYPECHANGE) self->OnTypeChange();
  if (notify->hdr.code == CDN_FILEOK) {
    const LRESULT keep = self->OnFileNameOK() ? 1 : 0;
    // A dialog procedure hands its answer over in DWLP_MSGRESULT; together with the nonzero return
    // it keeps the dialog open.
    SetWindowLongPtr(hook, DWLP_MSGRESULT, keep);
    return static_cast<UINT_PTR>(keep);
  }
  return 0;
}

}  // namespace

CFileDialog::CFileDialog(BOOL open, LPCSTR default_ext, LPCSTR file_name, DWORD flags, LPCSTR filter, CWnd* parent)
    : m_ofn{}, open_(open) {
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.hwndOwner = parent ? parent->m_hWnd : HWND();
  m_ofn.Flags = flags;
  if (file_name) {
    std::string name(file_name);
    // At most 259 characters are copied, so the zeroed buffer of 260 keeps its terminator.
    name.resize(std::min(name.size(), sizeof file_ - 1));
    std::copy(name.begin(), name.end(), file_);
  }
  m_ofn.lpstrFile = file_;
  m_ofn.nMaxFile = sizeof file_;
  m_ofn.lpstrFileTitle = title_;
  m_ofn.nMaxFileTitle = sizeof title_;
  if (default_ext) {
    default_ext_ = default_ext;
    // The record points into this object's own string, so default_ext_ must stay unchanged while
    // m_ofn is in use.
    m_ofn.lpstrDefExt = default_ext_.c_str();
  }
  if (filter) {
    // "Text (*.txt)|*.txt|All (*.*)|*.*||" as the dialog's zero-separated pairs.
    filter_ = filter;
    // "A|*.a" becomes A, zero, *.a; the zero added below and the string's own terminator form the
    // double zero that ends the list, even without closing bars.
    std::replace(filter_.begin(), filter_.end(), '|', '\0');
    filter_.push_back('\0');
    m_ofn.lpstrFilter = filter_.c_str();
  }
}

CFileDialog::~CFileDialog() = default;

int CFileDialog::DoModal() {
  m_ofn.Flags |= OFN_ENABLEHOOK;
  m_ofn.lpfnHook = reinterpret_cast<LPVOID>(&FileDialogHook);
  // A handler may itself run another file dialog; the outer object is put back once the inner one
  // ends.
  CFileDialog* outer = Running();
  Running() = this;
  BOOL ok = open_ ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
  Running() = outer;
  m_hWnd = HWND();
  return ok ? IDOK : IDCANCEL;
}

HWND CFileDialog::GetDialogWindow() const {
  if (!m_hWnd) return HWND();
  return (m_ofn.Flags & OFN_EXPLORER) ? GetParent(m_hWnd) : m_hWnd;
}

CString CFileDialog::GetFileName() const {
  std::string path(m_ofn.lpstrFile);
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path.c_str() : path.c_str() + cut + 1;
}

CString CFileDialog::GetFileExt() const {
  std::string name = GetFileName().Str();
  // For "a.tar.gz" the last dot counts: the extension is "gz", and GetFileTitle gives "a.tar".
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? "" : name.c_str() + dot + 1;
}

CString CFileDialog::GetFileTitle() const {
  std::string name = GetFileName().Str();
  std::size_t dot = name.find_last_of('.');
  return name.substr(0, dot).c_str();
}
