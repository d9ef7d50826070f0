// The Copy To list: filling it, keeping it current, freeing its records.
#include "viewer/docscope/copyto/copyto_list_ctrl.h"

#include <cstring>

#include "apps/copywatch/copywatch.h"
#include "viewer/docscope/copyto/copyto_mru.h"
#include "viewer/docscope/copyto/program_list.h"
#include "viewer/docscope/copyto/program_names.h"

namespace docscope {

namespace {

constexpr const char* kWaitSection = "COPYTO.WaitTime";
constexpr int kImageGrowth = 20;

}  // namespace

BEGIN_MESSAGE_MAP(CCopyToListCtrl, CBetterListCtrl)
  ON_MESSAGE(kCopyWatchWindowCreated, OnWindowCreated)
  ON_MESSAGE(kCopyWatchWindowDestroyed, OnWindowDestroyed)
END_MESSAGE_MAP()

CCopyToListCtrl::CCopyToListCtrl(std::string ini) : ini_(std::move(ini)) {}

CCopyToListCtrl::~CCopyToListCtrl() {
  RemoveHook();
  if (images_) ImageList_Destroy(images_);
}

BOOL CCopyToListCtrl::CreateInPlace(CWnd* dialog) {
  HWND placeholder = ::GetDlgItem(dialog->GetSafeHwnd(), kCopyToListId);
  if (!placeholder) return FALSE;
  RECT place{};
  ::GetWindowRect(placeholder, &place);
  POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
  for (POINT& corner : corners) ::ScreenToClient(dialog->GetSafeHwnd(), &corner);
  place = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  const LRESULT font = ::SendMessage(placeholder, WM_GETFONT, 0, 0);
  // The placeholder gives up its ID before the list takes it.
  SetWindowLong(placeholder, GWL_ID, 0);
  if (!Create(kCopyToListStyle, place, dialog, kCopyToListId)) return FALSE;
  ::SendMessage(m_hWnd, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  ::SetWindowPos(m_hWnd, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::DestroyWindow(placeholder);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  CString title;
  title.LoadString(kIdsApplicationsColumn);
  InsertColumn(0, title, LVCFMT_LEFT, client.right - client.left, 0);
  m_nColumnCount = 1;
  return TRUE;
}

void CCopyToListCtrl::CreateImageList() {
  int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  if (cx <= 0 || cy <= 0) cx = cy = 16;
  images_ = ImageList_Create(cx, cy, ILC_MASK, 0, kImageGrowth);
  if (HIMAGELIST previous = SetImageList(images_, LVSIL_SMALL)) ImageList_Destroy(previous);
}

void CCopyToListCtrl::Fill() {
  CreateImageList();
  AddRunningWindows();
  AddIncludedPrograms();
  AddRecentPrograms();
  hook_installed_ = InstallSysMonHook(m_hWnd) != FALSE;
  if (GetItemCount() > 0) {
    SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(m_hWnd);
  }
}

void CCopyToListCtrl::AddRunningWindows() {
  for (const TitledWindow& w : ListedTopLevelWindows()) AddWindowEntry(w.window, w.title);
}

void CCopyToListCtrl::AddIncludedPrograms() {
  for (const std::string& value : IncludedProgramValues(ini_)) {
    const std::optional<std::string> path = ResolveIncludedProgram(value);
    if (!path) continue;
    if (const int existing = FindPathEntry(*path, false); existing >= 0) {
      records_[static_cast<std::size_t>(existing)]->kept = 1;
    } else if (!IsExcludedProgram(ini_, *path)) {
      AddProgramEntry(ProgramDisplayName(*path), HWND(), *path, 1);
    }
  }
}

void CCopyToListCtrl::AddRecentPrograms() {
  for (const std::string& stored : MostRecentlyUsedPrograms(ini_)) {
    const DWORD attributes = GetFileAttributes(stored.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const std::string path = ShortFormOf(stored);
    if (FindPathEntry(path, false) >= 0 || IsExcludedProgram(ini_, path)) continue;
    AddProgramEntry(ProgramDisplayName(path), HWND(), path, 0);
  }
}

int CCopyToListCtrl::AddWindowEntry(HWND window, const std::string& title) {
  if (title.empty()) return -1;
  const std::string path = ProgramOfWindow(window);
  if (path.empty() || IsExcludedProgram(ini_, path)) return -1;
  return AddProgramEntry(title, window, path, 0);
}

int CCopyToListCtrl::AddProgramEntry(const std::string& text, HWND window, const std::string& path, DWORD kept) {
  auto record = std::make_unique<CopyToEntry>();
  record->kept = kept;
  record->window = window.Value();
  const std::size_t length = std::min(path.size(), sizeof record->path - 1);
  std::memcpy(record->path, path.data(), length);
  bool owned = false;
  HICON icon = ProgramSmallIcon(path, &owned);
  const int image = images_ ? ImageList_AddIcon(images_, icon) : -1;
  if (owned) DestroyIcon(icon);
  const int at = GetItemCount();
  const int index = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, at, text.c_str(), 0, 0, image,
                               reinterpret_cast<LPARAM>(record.get()));
  if (index < 0) {
    if (image >= 0) ImageList_Remove(images_, image);
    return -1;
  }
  records_.insert(records_.begin() + index, std::move(record));
  texts_.insert(texts_.begin() + index, text);
  return index;
}

const CopyToEntry* CCopyToListCtrl::Entry(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return reinterpret_cast<const CopyToEntry*>(GetItemData(index));
}

std::string CCopyToListCtrl::EntryText(int index) const {
  return index < 0 || static_cast<std::size_t>(index) >= texts_.size() ? std::string() : texts_[static_cast<std::size_t>(index)];
}

int CCopyToListCtrl::FindWindowEntry(HWND window) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    const CopyToEntry* e = Entry(i);
    if (e && e->window && e->window == window.Value()) return i;
  }
  return -1;
}

int CCopyToListCtrl::FindPathEntry(const std::string& path, bool windowless) const {
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    const CopyToEntry* e = Entry(i);
    if (!e || (windowless && e->window)) continue;
    if (lstrcmpi(e->path, path.c_str()) == 0) return i;
  }
  return -1;
}

LRESULT CCopyToListCtrl::OnWindowCreated(WPARAM wparam, LPARAM lparam) {
  const HWND window = HWND::FromValue(static_cast<std::uint32_t>(wparam));
  const auto process_id = static_cast<DWORD>(lparam);
  if (HANDLE process = process_id ? OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process_id) : HANDLE()) {
    const UINT wait = GetPrivateProfileInt(kWaitSection, "AppLaunchWaitTime", 20, ini_.c_str());
    WaitForInputIdle(process, wait * 1000);
    CloseHandle(process);
    Sleep(GetPrivateProfileInt(kWaitSection, "AppLaunchAddTime", 0, ini_.c_str()));
  }
  if (!::IsWindow(window) || !::IsWindowVisible(window) || ::GetParent(window)) return 0;
  if (FindWindowEntry(window) >= 0) return 0;
  const std::string path = ProgramOfWindow(window);
  if (const int waiting = path.empty() ? -1 : FindPathEntry(path, true); waiting >= 0) {
    records_[static_cast<std::size_t>(waiting)]->window = window.Value();
    return 0;
  }
  AddWindowEntry(window, ListedWindowTitle(window));
  return 0;
}

LRESULT CCopyToListCtrl::OnWindowDestroyed(WPARAM wparam, LPARAM) {
  const int index = FindWindowEntry(HWND::FromValue(static_cast<std::uint32_t>(wparam)));
  if (index < 0) return 0;
  CopyToEntry& record = *records_[static_cast<std::size_t>(index)];
  if (record.kept) {
    record.window = 0;
  } else {
    RemoveEntry(index);
  }
  return 0;
}

void CCopyToListCtrl::RemoveEntry(int index) {
  LVITEM removed{};
  removed.mask = LVIF_IMAGE;
  removed.iItem = index;
  GetItem(&removed);
  DeleteItem(index);
  records_.erase(records_.begin() + index);
  texts_.erase(texts_.begin() + index);
  if (removed.iImage < 0 || !images_) return;
  ImageList_Remove(images_, removed.iImage);
  // The icons after the removed one moved down by one.
  for (int i = 0; i < GetItemCount(); ++i) {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = i;
    if (!GetItem(&item) || item.iImage <= removed.iImage) continue;
    --item.iImage;
    SetItem(&item);
  }
}

void CCopyToListCtrl::RemoveHook() {
  if (!hook_installed_) return;
  UninstallSysMonHook();
  hook_installed_ = false;
}

LRESULT CCopyToListCtrl::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) RemoveHook();
  return CBetterListCtrl::WindowProc(message, wparam, lparam);
}

void CCopyToListCtrl::PostNcDestroy() {
  records_.clear();
  texts_.clear();
  CBetterListCtrl::PostNcDestroy();
}

}  // namespace docscope
