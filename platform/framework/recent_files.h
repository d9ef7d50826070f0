// CRecentFileList: the files last opened, newest first, kept in the
// profile's section as "File1", "File2", ..., and shown on the File menu
// in place of its first recent-file item, each as "&1 path" under its own
// command. Reading skips empty and repeated entries and cuts long ones at
// MAX_PATH.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"

class CCmdUI;

class FRAMEWORK_API CRecentFileList {
 public:
  CRecentFileList(UINT start_id, LPCSTR section, LPCSTR entry_format, int size);
  virtual ~CRecentFileList();

  int GetSize() const { return static_cast<int>(files_.size()); }
  int GetMaxSize() const { return size_; }
  CString operator[](int index) const { return files_.at(static_cast<std::size_t>(index)).c_str(); }
  // Puts the path first, dropping an older entry of the same path.
  virtual void Add(LPCSTR path);
  virtual void Remove(int index);
  virtual void ReadList();
  virtual void WriteList();
  // Replaces the menu's recent-file items with the list.
  virtual void UpdateMenu(CCmdUI* cmd_ui);

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;
  CString m_strOriginal;  // the item's text while the list is empty

 private:
  std::vector<std::string> files_;
  int size_;
};
