/*
 * Names, reads and writes the files of the queue directory, and converts queue files to and from
 * entries. The reads and writes go through OpenFile, which opens without sharing and closes on
 * every way out. SaveQueue takes the counter and entries from the index, turns them into bytes and
 * replaces the queue file by way of a temporary one. That temporary name is fixed for each queue,
 * so two saves of one queue must not overlap; the queue calls hold a CasLock around it.
 */
#include "fax/control/pcfaxcore/queue_files.h"

#include <cstdio>
#include <set>

#include "fax/control/pcfaxcore/cas_section.h"
#include "fax/control/pcfaxcore/queue_index.h"
#include "platform/windows.h"

namespace pcfaxcore {
namespace {

constexpr const char* kQueueNames[3] = {"TASK", "RECV", "LOG"};
constexpr const char* kControlExtensions[3] = {"TSK", "RCV", "LOG"};

std::string InDirectory(const char* name) { return QueueDirectory() + "\\" + name; }

class OpenFile {
 public:
  OpenFile(const std::string& path, DWORD access, DWORD disposition)
      : h_(CreateFile(path.c_str(), access, 0, nullptr, disposition, 0, nullptr)) {}
  ~OpenFile() {
    if (ok()) CloseHandle(h_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool Write(std::span<const std::uint8_t> bytes) {
    DWORD n = 0;
    return WriteFile(h_, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) && n == bytes.size();
  }
  // Closes early so that a failed close can be reported, and clears the handle so that the
  // destructor does not close it again.
  bool Close() {
    bool closed = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE h_;
};

}  // namespace

std::string ControlFilePath(DWORD queue, WORD handle) {
  char name[16];
  // Handle 418 is 01A2 in hexadecimal, so its task file is "01A20000.TSK". The name takes 13 bytes
  // with its terminator.
  std::snprintf(name, sizeof name, "%04X0000.%s", handle, kControlExtensions[queue < 3 ? queue : 0]);
  return InDirectory(name);
}

std::string PageFilePath(WORD handle, WORD number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04X%04X.DCX", handle, number);
  return InDirectory(name);
}

std::string TempReceivePath() { return InDirectory("0000TEMP.DCX"); }

std::string ReservationPath(WORD handle) {
  char name[16];
  std::snprintf(name, sizeof name, "%04X0000.TMP", handle);
  return InDirectory(name);
}

// Unlike ControlFilePath this does not check the number: `queue` must be 0, 1 or 2.
std::string QueueFilePath(DWORD queue) { return InDirectory((std::string(kQueueNames[queue]) + ".Q").c_str()); }

ReadOutcome ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  OpenFile f(path, GENERIC_READ, OPEN_EXISTING);
  if (!f.ok()) {
    DWORD e = GetLastError();
    // A missing file is kept apart from one that exists but cannot be opened, so a caller can
    // treat absence as normal.
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? ReadOutcome::kMissing : ReadOutcome::kFailed;
  }
  DWORD size = GetFileSize(f.get(), nullptr);
  if (size == INVALID_FILE_SIZE) return ReadOutcome::kFailed;
  out.resize(size);
  DWORD n = 0;
  // An empty file counts as read, with `out` empty. After a failure here `out` may hold partial
  // data, so the outcome must be tested first.
  if (size && (!ReadFile(f.get(), out.data(), size, &n, nullptr) || n != size)) return ReadOutcome::kFailed;
  return ReadOutcome::kRead;
}

bool WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  OpenFile f(path, GENERIC_WRITE, CREATE_ALWAYS);
  return f.ok() && f.Write(bytes) && f.Close();
}

bool WriteFileAt(const std::string& path, DWORD offset, std::span<const std::uint8_t> bytes) {
  OpenFile f(path, GENERIC_WRITE, OPEN_EXISTING);
  return f.ok() && SetFilePointer(f.get(), static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset &&
         f.Write(bytes) && f.Close();
}

bool FileMissingOrDeleted(const std::string& path) {
  // A file that was not there counts as success, which lets an interrupted deletion be repeated.
  return DeleteFile(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
}

std::optional<QueueFileContents> ParseQueueFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kQueueFileHeadSize) return std::nullopt;
  // The count is read as signed, so 0x8000 and above are refused. Three entries need exactly 4 + 3
  // x 18 = 58 bytes.
  SHORT count = static_cast<SHORT>(lumaro::LoadLE16(bytes.data()));
  if (count < 0 || bytes.size() != kQueueFileHeadSize + kQueueEntrySize * static_cast<std::size_t>(count))
    return std::nullopt;
  QueueFileContents contents;
  contents.change = lumaro::LoadLE16(bytes.data() + 2);
  std::vector<QueueEntry>& entries = contents.entries;
  std::set<WORD> seen;
  for (SHORT i = 0; i < count; ++i) {
    QueueEntry e = LoadQueueEntry(bytes.data() + kQueueFileHeadSize + kQueueEntrySize * i);
    // One bad entry refuses the whole file and not just itself.
    if (e.handle == 0 || e.handle > 32767 || !seen.insert(e.handle).second) return std::nullopt;
    entries.push_back(e);
  }
  return contents;
}

std::vector<std::uint8_t> QueueFileBytes(WORD change, const std::vector<QueueEntry>& entries) {
  std::vector<std::uint8_t> out(kQueueFileHeadSize + kQueueEntrySize * entries.size());
  lumaro::StoreLE16(out.data(), static_cast<WORD>(entries.size()));
  lumaro::StoreLE16(out.data() + 2, change);
  for (std::size_t i = 0; i < entries.size(); ++i)
    StoreQueueEntry(entries[i], out.data() + kQueueFileHeadSize + kQueueEntrySize * i);
  return out;
}

bool SaveQueue(DWORD queue) {
  auto head = ReadQueueHead(queue);
  auto entries = QueueEntries(queue);
  if (!head || !entries) return false;
  std::string path = QueueFilePath(queue);
  // With the file gone, the change counter of an empty queue is no longer on disk.
  if (entries->empty()) return FileMissingOrDeleted(path);
  std::vector<QueueEntry> list;
  for (const auto& e : *entries) list.push_back(e.entry);
  std::string temp = InDirectory((std::string(kQueueNames[queue]) + ".TMQ").c_str());
  // The new file is complete and closed before the rename. Until then the old queue file is
  // untouched, and a failure in either step removes the temporary file and leaves the old one in
  // place.
  if (!WriteNewFile(temp, QueueFileBytes(head->change, list))) {
    DeleteFile(temp.c_str());
    return false;
  }
  if (!MoveFileEx(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFile(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace pcfaxcore
