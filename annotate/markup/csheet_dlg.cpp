// CCSheetDlg and DisplayCSheetDlg: the Cover Page Data dialog run for a
// caller, with its presets and its choice kept in the caller's buffers.
#include "annotate/markup/csheet_dlg.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "annotate/markup/cover_page_data_dlg.h"
#include "annotate/markup/cover_sheet_settings.h"
#include "annotate/markup/markup_module.h"

namespace {

// Room the file name buffer keeps beyond the folder for a template's name.
constexpr std::size_t kFileNameRoom = 200;

// Replaces a buffer by a copy of `text`; false (nothing changed) for a text
// the 16-bit size cannot carry. A buffer of at least `floor` bytes is made.
bool StoreCopy(std::unique_ptr<char[]>& buffer, WORD& size, const char* text, std::size_t floor = 0) {
  if (text == nullptr) return false;
  const std::size_t length = std::strlen(text);
  if (length > kLongestCoverText) return false;
  const std::size_t bytes = std::min(std::max(length + 1, floor), kLongestCoverText + 1);
  std::unique_ptr<char[]> copy(new (std::nothrow) char[bytes]());
  if (!copy) return false;
  std::memcpy(copy.get(), text, length);
  buffer = std::move(copy);
  size = static_cast<WORD>(bytes);
  return true;
}

// Keeps a taken-back text: the buffer is replaced only when it is missing or
// not larger than the text.
void TakeBack(std::unique_ptr<char[]>& buffer, WORD& size, const std::string& text) {
  if (!buffer || size <= text.size()) {
    StoreCopy(buffer, size, text.c_str());
    return;
  }
  std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
}

void CopyOut(const std::unique_ptr<char[]>& text, WORD size, LPSTR destination, int count) {
  if (destination == nullptr || count < 0) return;
  const std::size_t most = std::min(static_cast<std::size_t>(count), static_cast<std::size_t>(size));
  const std::size_t n = text ? strnlen(text.get(), most) : 0;
  if (n > 0) std::memcpy(destination, text.get(), n);
  destination[n] = '\0';
}

// The caller's buffer for a text, replaced when too small (see coverSheetInfo).
void Deliver(char*& buffer, std::uint16_t& size, const std::string& text) {
  if (buffer == nullptr || size <= text.size()) {
    char* fresh = new (std::nothrow) char[text.size() + 1];
    if (fresh == nullptr) return;
    delete[] buffer;
    buffer = fresh;
    size = static_cast<std::uint16_t>(text.size() + 1);
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

CWnd* OwnerWindow(HWND owner) { return owner ? CWnd::FromHandle(owner) : nullptr; }

}  // namespace

CCSheetDlg::CCSheetDlg(HWND owner) : m_hWndOwner(owner) {
  try {
    markup::ResourceScope scope;
    const std::string directory = markup::CoverPagesDirectory();
    // The buffer follows the name, however long the INI's default is.
    const std::string path = directory + "\\" + markup::DefaultCoverName() + ".cvr";
    StoreCopy(m_lpszFileName, m_wFileNameSize, path.c_str(), directory.size() + kFileNameRoom);
  } catch (const std::bad_alloc&) {
    // Out of memory: no file name (size 0), as if none were stored.
  }
}

CCSheetDlg::~CCSheetDlg() = default;

BOOL CCSheetDlg::SetCSFileName(LPCSTR text) { return StoreCopy(m_lpszFileName, m_wFileNameSize, text); }
BOOL CCSheetDlg::SetCSSubject(LPCSTR text) { return StoreCopy(m_lpszSubject, m_wSubjectSize, text); }
BOOL CCSheetDlg::SetCSNote(LPCSTR text) { return StoreCopy(m_lpszNote, m_wNoteSize, text); }

int CCSheetDlg::DoModal() try {
  markup::ResourceScope scope;
  std::unique_ptr<markup::CCoverPageDataDlg> dialog(new (std::nothrow)
                                                        markup::CCoverPageDataDlg(OwnerWindow(m_hWndOwner)));
  if (!dialog) return -1;
  if (m_lpszFileName) dialog->m_strFileName = m_lpszFileName.get();
  if (m_lpszSubject) dialog->m_strSubject = m_lpszSubject.get();
  if (m_lpszNote) dialog->m_strMessage = m_lpszNote.get();
  const int result = static_cast<int>(dialog->DoModal());
  if (result == IDOK) {
    TakeBack(m_lpszFileName, m_wFileNameSize, dialog->m_strFileName);
    TakeBack(m_lpszSubject, m_wSubjectSize, dialog->m_strSubject);
    TakeBack(m_lpszNote, m_wNoteSize, dialog->m_strMessage);
  }
  return result;
} catch (const std::bad_alloc&) {
  return -1;  // nothing leaves the library but its codes
}

void CCSheetDlg::GetCSFileName(LPSTR destination, int count) const {
  CopyOut(m_lpszFileName, m_wFileNameSize, destination, count);
}
void CCSheetDlg::GetCSSubject(LPSTR destination, int count) const {
  CopyOut(m_lpszSubject, m_wSubjectSize, destination, count);
}
void CCSheetDlg::GetCSNote(LPSTR destination, int count) const { CopyOut(m_lpszNote, m_wNoteSize, destination, count); }

extern "C" int DisplayCSheetDlg(HWND owner, coverSheetInfo* info) try {
  if (info == nullptr) return -1;
  markup::ResourceScope scope;
  std::unique_ptr<markup::CCoverPageDataDlg> dialog(new (std::nothrow) markup::CCoverPageDataDlg(OwnerWindow(owner)));
  if (!dialog) return -1;
  const int result = static_cast<int>(dialog->DoModal());
  if (result == IDOK) {
    Deliver(info->file_name, info->file_name_size, dialog->m_strFileName);
    Deliver(info->subject, info->subject_size, dialog->m_strSubject);
    Deliver(info->note, info->note_size, dialog->m_strMessage);
  }
  return result;
} catch (const std::bad_alloc&) {
  return -1;
}
