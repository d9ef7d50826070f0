/*
 * Reads and writes files through a Windows handle, with a line-reading stream on top. CArchive
 * borrows its CFile and neither opens nor closes it, so the file must be open first and outlive
 * the archive. ReadString fetches blocks of 4096 bytes and keeps the surplus in pending_, so the
 * file's own position can be ahead of the archive's.
 */
#include "platform/framework/archive.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"

CFile::CFile() : handle_(INVALID_HANDLE_VALUE) {}
CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCSTR path, UINT flags) {
  Close();
  if (!path) return FALSE;
  // Writing takes the file with no sharing, while reading lets others read too.
  bool write = flags & (modeWrite | modeReadWrite);
  DWORD access = write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  DWORD disposition = (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
  handle_ = CreateFile(path, access, write ? 0 : FILE_SHARE_READ, nullptr, disposition, 0, HANDLE());
  if (handle_ == INVALID_HANDLE_VALUE || !handle_) {
    // A null handle is turned into INVALID_HANDLE_VALUE, the one value IsOpen tests for.
    handle_ = INVALID_HANDLE_VALUE;
    return FALSE;
  }
  path_ = path;
  return TRUE;
}

BOOL CFile::IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

UINT CFile::Read(void* buffer, UINT count) {
  DWORD got = 0;
  if (!IsOpen() || !ReadFile(handle_, buffer, count, &got, nullptr)) return 0;
  return got;
}

BOOL CFile::Write(const void* buffer, UINT count) {
  DWORD put = 0;
  // A short write counts as a failure.
  return IsOpen() && WriteFile(handle_, buffer, count, &put, nullptr) && put == count;
}

void CFile::Close() {
  if (IsOpen()) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

DWORD CFile::GetLength() const { return IsOpen() ? GetFileSize(handle_, nullptr) : 0; }

CArchive::CArchive(CFile* file, UINT mode) : file_(file), loading_(mode & load) {}

UINT CArchive::Read(void* buffer, UINT count) {
  auto* out = static_cast<char*>(buffer);
  // Bytes that ReadString read ahead come first, then the file supplies the rest.
  UINT n = static_cast<UINT>(std::min<std::size_t>(count, pending_.size()));
  std::memcpy(out, pending_.data(), n);
  pending_.erase(0, n);
  if (n < count && file_) n += file_->Read(out + n, count - n);
  return n;
}

void CArchive::Write(const void* buffer, UINT count) {
  if (!file_ || !file_->Write(buffer, count)) good_ = false;
}

BOOL CArchive::ReadString(CString& line) {
  for (;;) {
    std::size_t nl = pending_.find('\n');
    if (nl != std::string::npos) {
      // For "ab\r\n" the newline is at 3 and the line ends at 2.
      std::size_t end = nl > 0 && pending_[nl - 1] == '\r' ? nl - 1 : nl;
      line = CString(pending_.data(), static_cast<int>(end));
      pending_.erase(0, nl + 1);
      return TRUE;
    }
    char chunk[4096];
    UINT got = (!at_end_ && file_) ? file_->Read(chunk, sizeof chunk) : 0;
    if (got == 0) {
      at_end_ = true;
      if (pending_.empty()) return FALSE;
      // A last line without a newline is still returned, and the call after it gives FALSE.
      line = CString(pending_.data(), static_cast<int>(pending_.size()));
      pending_.clear();
      return TRUE;
    }
    pending_.append(chunk, got);
  }
}

void CArchive::WriteString(LPCSTR text) {
  if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}
