#include "platform/framework/recent_files.h"

#include <algorithm>

#include "platform/framework/afxres.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/module_state.h"
#include "platform/user/menus.h"

namespace {

constexpr std::size_t kMaxPath = 260;  // MAX_PATH, with its terminating zero

bool SamePath(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

CRecentFileList::CRecentFileList(UINT start_id, LPCSTR section, LPCSTR entry_format, int size)
    : m_nStart(start_id), m_strSectionName(section), m_strEntryFormat(entry_format),
      size_(std::clamp(size, 0, 16)) {}

CRecentFileList::~CRecentFileList() = default;

void CRecentFileList::Add(LPCSTR path) {
  if (!path || !*path || size_ == 0) return;
  std::string p(path);
  if (p.size() >= kMaxPath) p.resize(kMaxPath - 1);
  std::erase_if(files_, [&](const std::string& f) { return SamePath(f, p); });
  files_.insert(files_.begin(), p);
  if (files_.size() > static_cast<std::size_t>(size_)) files_.resize(static_cast<std::size_t>(size_));
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < GetSize()) files_.erase(files_.begin() + index);
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  files_.clear();
  if (!app) return;
  for (int i = 0; i < size_; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    std::string p = app->GetProfileString(m_strSectionName, entry, "").Str();
    if (p.size() >= kMaxPath) p.resize(kMaxPath - 1);
    if (p.empty() || std::any_of(files_.begin(), files_.end(), [&](const std::string& f) { return SamePath(f, p); }))
      continue;
    files_.push_back(p);
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // The section is written whole, so entries past the list do not linger.
  app->WriteProfileString(m_strSectionName, nullptr, nullptr);
  for (std::size_t i = 0; i < files_.size(); ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, static_cast<int>(i + 1));
    app->WriteProfileString(m_strSectionName, entry, files_[i].c_str());
  }
}

void CRecentFileList::UpdateMenu(CCmdUI* cmd_ui) {
  HMENU menu = cmd_ui->m_pMenu;
  if (!menu) return;
  if (m_strOriginal.IsEmpty()) {
    char text[128] = {};
    GetMenuString(menu, cmd_ui->m_nIndex, text, sizeof text, MF_BYPOSITION);
    m_strOriginal = text;
  }
  UINT at = cmd_ui->m_nIndex;
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    UINT id = GetMenuItemID(menu, i);
    if (id >= m_nStart && id < m_nStart + 16) {
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
      if (static_cast<UINT>(i) < at) --at;
    }
  }
  if (files_.empty()) {
    InsertMenu(menu, at, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, m_strOriginal);
  }
  for (std::size_t i = 0; i < files_.size(); ++i) {
    std::string text = "&" + std::to_string(i + 1) + " " + files_[i];
    InsertMenu(menu, at + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, m_nStart + i, text.c_str());
  }
  cmd_ui->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
  cmd_ui->m_bEnableChanged = TRUE;  // the items are set as they should be
}
