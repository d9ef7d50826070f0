// CCopyToListCtrl: the Copy To dialog's list of programs, one column
// "Applications" with each program's small icon. Entries come from the
// running windows, [COPYTO.Include] and [COPYTO.MRUApp], less
// [COPYTO.Exclude], and follow copywatch's reports of windows made (1124)
// and destroyed (1125) while the list lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uikit/widgetlib/better_list_ctrl.h"

namespace docscope {

// An entry's record. The window is kept as its 32-bit id; the path, in its
// short form where one exists, fills at most 260 bytes with its terminator.
struct CopyToEntry {
  DWORD kept = 0;    // 1: named in [COPYTO.Include], stays when its window closes
  DWORD window = 0;  // the window's id, 0 for none
  char path[MAX_PATH] = {};

  HWND Window() const { return HWND::FromValue(window); }
};

inline constexpr UINT kCopyToListId = 7135;
inline constexpr DWORD kCopyToListStyle = 0x1081000D;  // visible, bordered, tab stop, report, single, show selection
inline constexpr UINT kIdsApplicationsColumn = 36315;

class CCopyToListCtrl : public CBetterListCtrl {
 public:
  explicit CCopyToListCtrl(std::string ini);
  ~CCopyToListCtrl() override;

  // Creates the list over the placeholder control of its ID in `dialog`
  // (same rectangle, font and place in the tab order), with its column.
  BOOL CreateInPlace(CWnd* dialog);
  // Fills the list, installs the shell hook (remembering whether it was
  // set) and selects and focuses the first entry.
  void Fill();

  // The record and text of an entry; nullptr / empty past the end.
  const CopyToEntry* Entry(int index) const;
  std::string EntryText(int index) const;
  int SelectedIndex() const { return GetNextItem(-1, LVNI_SELECTED); }
  bool HookInstalled() const { return hook_installed_; }

 protected:
  LRESULT OnWindowCreated(WPARAM window, LPARAM process_id);
  LRESULT OnWindowDestroyed(WPARAM window, LPARAM process_id);
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void CreateImageList();
  void AddRunningWindows();
  void AddIncludedPrograms();
  void AddRecentPrograms();
  // A new entry at the end, with the program file's icon; its index.
  int AddProgramEntry(const std::string& text, HWND window, const std::string& path, DWORD kept);
  // The entry for a listed window (title, program found, not excluded); -1 when it has none.
  int AddWindowEntry(HWND window, const std::string& title);
  int FindWindowEntry(HWND window) const;
  // The last entry with `path` (and, when `windowless`, no window); -1 when none.
  int FindPathEntry(const std::string& path, bool windowless) const;
  void RemoveEntry(int index);
  void RemoveHook();

  std::string ini_;
  HIMAGELIST images_{};
  bool hook_installed_ = false;
  // Each entry's record and text, in the list's order.
  std::vector<std::unique_ptr<CopyToEntry>> records_;
  std::vector<std::string> texts_;
};

}  // namespace docscope
