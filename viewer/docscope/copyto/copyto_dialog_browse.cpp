// The Copy To dialog's "&Browse...": the Open dialog over the Start menu's
// Programs folder, with a status line (template 3494) that refuses the
// programs [COPYTO.Exclude] names and keeps the dialog up.
#include <cstring>

#include "platform/shell/folder_browser.h"
#include "platform/shell/special_folders.h"
#include "viewer/docscope/copyto/copyto_dialog.h"
#include "viewer/docscope/copyto/program_names.h"

namespace docscope {

namespace {

std::string LoadedString(UINT id) {
  CString text;
  text.LoadString(id);
  return static_cast<LPCSTR>(text);
}

// The filter string's lines, each end a terminator, and one more at the end.
std::string FilterPairs(std::string lines) {
  for (char& c : lines) {
    if (c == '\n') c = '\0';
  }
  lines.push_back('\0');
  return lines;
}

std::string ProgramsFolder(HWND owner) {
  LPITEMIDLIST folder = nullptr;
  if (SHGetSpecialFolderLocation(owner, CSIDL_PROGRAMS, &folder) != 0 || !folder) return {};
  char path[MAX_PATH] = "";
  const BOOL found = SHGetPathFromIDList(folder, path);
  CoTaskMemFree(folder);
  return found ? path : std::string();
}

UINT_PTR CALLBACK BrowseHook(HWND hook, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtr(hook, DWLP_USER, reinterpret_cast<LPOPENFILENAME>(lparam)->lCustData);
    return TRUE;
  }
  if (message != WM_NOTIFY || !lparam) return FALSE;
  auto* notify = reinterpret_cast<const OFNOTIFY*>(lparam);
  if (notify->hdr.code == CDN_SELCHANGE) {
    SetDlgItemText(hook, kCopyToBrowseStatusLine, "");
  } else if (notify->hdr.code == CDN_FILEOK) {
    const auto* ini = reinterpret_cast<const std::string*>(GetWindowLongPtr(hook, DWLP_USER));
    const char* chosen = notify->lpOFN && notify->lpOFN->lpstrFile ? notify->lpOFN->lpstrFile : "";
    if (ini && IsExcludedProgram(*ini, chosen)) {
      SetDlgItemText(hook, kCopyToBrowseStatusLine, LoadedString(kIdsCopyToNotSupported).c_str());
      SetWindowLongPtr(hook, DWLP_MSGRESULT, 1);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

std::string CCopyToDlg::BrowseForProgram() {
  const std::string title = LoadedString(kIdsCopyToBrowseTitle);
  const std::string filter = FilterPairs(LoadedString(kIdsCopyToBrowseFilter));
  const std::string folder = ProgramsFolder(m_hWnd);
  char file[MAX_PATH] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_hWnd;
  ofn.hInstance = AfxGetResourceHandle();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK |
              OFN_ENABLETEMPLATE;
  ofn.lpfnHook = reinterpret_cast<LPVOID>(BrowseHook);
  ofn.lpTemplateName = MAKEINTRESOURCE(kCopyToBrowseTemplate);
  ofn.lCustData = reinterpret_cast<LPARAM>(&ini_);
  if (!GetOpenFileName(&ofn)) return {};
  return std::string(file, strnlen(file, sizeof file));
}

}  // namespace docscope
