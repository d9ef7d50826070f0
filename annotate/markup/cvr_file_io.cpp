// The record reader and writer on files of the root, by Windows path.
#include <cstdio>
#include <new>
#include <string>

#include "annotate/markup/cvr_records.h"
#include "annotate/markup/dbcs_text.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/temp_files.h"

namespace markup {
namespace {

// Closes a file handle on every path out.
class FileHandle {
 public:
  // Takes over the handle; the caller must not close it. An invalid handle is accepted, so the
  // result of CreateFile can be passed straight in and tested with ok().
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (ok()) CloseHandle(h_);
  }
  // A copy would close the same handle a second time.
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  // For closing before the scope ends. Marking the handle invalid keeps the destructor from
  // closing it again.
  void Close() {
    if (ok()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

// WriteFile can succeed with fewer bytes than asked, so the count is compared too.
bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

// Loads the whole file into memory, then lets DecodeCvrRecords judge it; its code is passed on
// unchanged.
int ReadCvrFile(const char* path, templatelist& out) {
  if (path == nullptr) return kCvrCannotRead;
  FileHandle file(CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE()));
  if (!file.ok()) return kCvrCannotRead;
  DWORD high = 0;
  const DWORD size = GetFileSize(file.get(), &high);
  // A non-zero high part means 4 GB or more, where the low part alone would mislead: 4 GB + 10
  // bytes shows a low part of 10. The limit is checked before the buffer is sized.
  if (size == INVALID_FILE_SIZE || high != 0 || size > kCvrMaxFileSize) return kCvrCannotRead;
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return kCvrCannotRead;
  }
  DWORD read = 0;
  // An empty file skips the read and is reported by the decoder as kCvrShort.
  if (size != 0 && (!ReadFile(file.get(), bytes.data(), size, &read, nullptr) || read != size)) return kCvrCannotRead;
  return DecodeCvrRecords(bytes, out);
}

// Encodes in memory, writes a temporary file beside the target, then moves it over the target.
// Until that move an existing target keeps its content, whatever fails.
int WriteCvrFile(const char* path, const templatelist* list) {
  if (list == nullptr) return kCvrNoList;
  if (path == nullptr) return kCvrCannotCreate;
  std::vector<std::uint8_t> bytes;
  try {
    const int code = EncodeCvrRecords(*list, bytes);
    if (code != kCvrWritten) return code;
  } catch (const std::bad_alloc&) {
    return kCvrWriteFailed;
  }
  const std::string target = path;
  const std::size_t slash = LastBackslash(target);
  // For C:\a\b.cvr the folder is C:\a, for a bare b.cvr the current one. The temporary file must
  // share the target's volume, since MoveFileEx is not given the flag that allows copying between
  // volumes.
  const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
  char temp[MAX_PATH] = {};
  // With 0 as the number the call also creates the file, so each failure below has to delete it.
  if (GetTempFileNameA(folder.c_str(), "cvr", 0, temp) == 0) return kCvrCannotCreate;
  {
    FileHandle file(CreateFile(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, HANDLE()));
    if (!file.ok()) {
      DeleteFile(temp);
      return kCvrCannotCreate;
    }
    if (!WriteAll(file.get(), bytes)) {
      // Opened without sharing, the file cannot be deleted while this handle is open. The
      // enclosing block closes it before the move for the same reason.
      file.Close();
      DeleteFile(temp);
      return kCvrWriteFailed;
    }
  }
  // A read-only file is not replaced, as the system refuses to write it.
  if (!MoveFileEx(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFile(temp);
    return kCvrCannotCreate;
  }
  return kCvrWritten;
}

}  // namespace markup
