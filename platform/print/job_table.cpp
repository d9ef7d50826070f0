#include "platform/print/job_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/base/utf8.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/root_files.h"

namespace lumaro::print {
namespace {

std::string SpoolPath(const std::string& relative) { return RootFilePath(SystemRootDirectory(), "spool/" + relative); }
std::string RecordPath(DWORD id) { return SpoolPath("jobs/" + std::to_string(id)); }
std::string OwnerPath(DWORD id) { return RecordPath(id) + ".owner"; }
std::string DataPath(DWORD id) { return RecordPath(id) + ".data"; }
// One lock for the whole table and every record in it: a lock file per job
// would be one more file made for each job, and kept.
std::string TableLockPath() { return SpoolPath("jobs"); }

std::string ToUtf8(const std::u16string& text) { return Utf16ToUtf8(text); }

// Malformed sequences become U+FFFD: a damaged record still reads.
std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (!ok) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += extra + 1;
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// Line breaks in a value would end it early: they are kept as spaces.
std::string Flat(std::string value) {
  for (char& c : value)
    if (c == '\n' || c == '\r') c = ' ';
  return value;
}

std::string Format(const JobRecord& r) {
  return "printer=" + Flat(r.printer) + "\ndocument=" + Flat(ToUtf8(r.document)) + "\ndatatype=" + Flat(r.datatype) +
         "\nport=" + Flat(r.port) + "\nstatus=" + std::to_string(r.status) + "\npages=" + std::to_string(r.pages) + "\n";
}

DWORD Number(const std::string& text) { return static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 10)); }

JobRecord Parse(const std::string& text, DWORD id) {
  JobRecord r;
  r.id = id;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "printer") r.printer = value;
    else if (key == "document") r.document = FromUtf8(value);
    else if (key == "datatype") r.datatype = value;
    else if (key == "port") r.port = value;
    else if (key == "status") r.status = Number(value);
    else if (key == "pages") r.pages = Number(value);
  }
  return r;
}

// Some process holds the job's owner file.
bool OwnerAlive(DWORD id) {
  int fd = open(OwnerPath(id).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool alive = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return alive;
}

void RemoveJobFiles(DWORD id) {
  unlink(RecordPath(id).c_str());  // a record file of its own, left by an older spooler
  unlink(DataPath(id).c_str());
  unlink(OwnerPath(id).c_str());
}

// The owner file holds the job: the pages it has started, four bytes
// little-endian at its start (written in place by the job's own process, so
// a page is counted without rewriting the record), then the record's text
// and a zero byte, where the text ends even when a shorter record was
// written over a longer one and the file not yet cut.
constexpr off_t kRecordAt = 4;

std::optional<JobRecord> ReadRecord(DWORD id) {
  auto file = ReadWholeFile(OwnerPath(id));
  if (!file || file->size() <= static_cast<std::size_t>(kRecordAt)) return std::nullopt;
  std::string text = file->substr(kRecordAt);
  text.resize(std::min(text.size(), text.find('\0')));
  JobRecord r = Parse(text, id);
  r.pages = LoadLE32(reinterpret_cast<const std::uint8_t*>(file->data()));
  return r;
}

// Job ids with an owner file, left-over ones removed on the way.
std::vector<DWORD> LiveJobIds() {
  std::vector<DWORD> ids;
  std::string dir = SpoolPath("jobs");
  DIR* d = opendir(dir.c_str());
  if (!d) return ids;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    constexpr std::string_view kOwner = ".owner";
    if (name.size() <= kOwner.size() || name.compare(name.size() - kOwner.size(), kOwner.size(), kOwner) != 0)
      continue;
    name.resize(name.size() - kOwner.size());
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    DWORD id = Number(name);
    if (OwnerAlive(id)) ids.push_back(id);
    else RemoveJobFiles(id);
  }
  closedir(d);
  return ids;
}

// The counter is rewritten in place, under the table's lock: no new file
// for every job. A number is never shorter than the one before it but when
// the count wraps, and then the line break after it still ends it, so the
// file reads as the new number even before it is cut to length. It is not
// synced: a power cut may give a number again, and a job's number names
// nothing that outlives it but its file in a folder port, which never joins
// a file that is there already (StartDocPrinterW).
bool WriteCounter(const std::string& path, DWORD id) {
  const std::string text = std::to_string(id) + "\n";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
            ftruncate(fd, static_cast<off_t>(text.size())) == 0;
  return close(fd) == 0 && ok;
}

DWORD NextJobId() {
  std::string path = SpoolPath("next-job");
  auto text = ReadWholeFile(path);
  DWORD id = (text ? Number(*text) : 0) + 1;
  if (id == 0) id = 1;
  if (!WriteCounter(path, id)) return 0;
  return id;
}

std::string FreePort(const std::string& printer, const std::string& ports) {
  std::vector<std::string> list;
  for (std::size_t at = 0; at <= ports.size();) {
    std::size_t comma = ports.find(',', at);
    if (comma == std::string::npos) comma = ports.size();
    if (comma > at) list.push_back(ports.substr(at, comma - at));
    at = comma + 1;
  }
  if (list.empty()) return {};
  std::vector<std::string> busy;
  for (DWORD id : LiveJobIds())
    if (auto r = ReadRecord(id); r && r->printer == printer && !r->port.empty()) busy.push_back(r->port);
  for (const std::string& port : list) {
    bool taken = false;
    for (const std::string& b : busy) taken = taken || b == port;
    if (!taken) return port;
  }
  return list.front();
}

// The record into its job's owner file, in one write after the page count
// (the caller holds the table's lock, which readers take, so none sees half
// of it). It is not synced: a job does not outlive its process, and after a
// crash its record counts for nothing.
bool WriteRecordTo(int fd, const JobRecord& r) {
  std::string text = Format(r);
  text += '\0';
  return pwrite(fd, text.data(), text.size(), kRecordAt) == static_cast<ssize_t>(text.size()) &&
         ftruncate(fd, kRecordAt + static_cast<off_t>(text.size())) == 0;
}

bool WriteRecord(const JobRecord& r) {
  int fd = open(OwnerPath(r.id).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteRecordTo(fd, r);
  return close(fd) == 0 && ok;
}

}  // namespace

std::unique_ptr<OpenJob> CreateJob(JobRecord record, bool raw, const std::string& ports) {
  FileContentLock table(TableLockPath());
  DWORD id = NextJobId();
  if (id == 0) return nullptr;
  if (!ports.empty()) record.port = FreePort(record.printer, ports);
  record.id = id;
  std::unique_ptr<OpenJob> job(new OpenJob);
  job->id_ = id;
  job->owner_fd_ = open(OwnerPath(id).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (job->owner_fd_ < 0 || flock(job->owner_fd_, LOCK_SH) != 0) return nullptr;
  if (raw && (job->data_ = std::fopen(DataPath(id).c_str(), "wb")) == nullptr) return nullptr;
  job->port_ = record.port;
  std::uint8_t no_pages[kRecordAt] = {};
  if (pwrite(job->owner_fd_, no_pages, sizeof no_pages, 0) != static_cast<ssize_t>(sizeof no_pages) ||
      !WriteRecordTo(job->owner_fd_, record))
    return nullptr;
  return job;
}

namespace {

// Appends the rest of `in` to the file at `path`.
bool AppendTo(const std::string& path, std::FILE* in) {
  std::FILE* out = std::fopen(path.c_str(), "ab");
  if (out == nullptr) return false;
  bool ok = true;
  char buffer[65536];
  while (ok) {
    std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n == 0) break;
    ok = std::fwrite(buffer, 1, n, out) == n;
  }
  return std::fclose(out) == 0 && ok;
}

}  // namespace

OpenJob::~OpenJob() {
  if (!ended_) End({}, true);
}

void OpenJob::CountPage() {
  if (owner_fd_ < 0) return;
  // Only the job's own process counts its pages: the count is kept here and
  // written whole, four bytes at once, so a reader sees the last count or
  // this one and no lock between processes is needed.
  std::lock_guard lock(count_mutex_);
  std::uint8_t bytes[4];
  StoreLE32(bytes, ++pages_);
  (void)!pwrite(owner_fd_, bytes, sizeof bytes, 0);
}

bool OpenJob::End(const std::string& port_output, bool discard, const Deliver& deliver, const std::string& port_lock) {
  if (ended_) return true;
  ended_ = true;
  bool ok = true;
  if (data_ != nullptr) {
    ok = std::fclose(data_) == 0;
    data_ = nullptr;
    if (!discard && ok) {
      // The whole job reaches the port at once, under the port's lock, so
      // the jobs of several processes never interleave there.
      FileContentLock port(port_lock.empty() ? port_output : port_lock);
      std::FILE* in = std::fopen(DataPath(id_).c_str(), "rb");
      ok = in != nullptr && (deliver ? deliver(in) : AppendTo(port_output, in));
      if (in != nullptr) {
        ok = ok && std::ferror(in) == 0;
        std::fclose(in);
      }
    }
  }
  {
    FileContentLock lock(TableLockPath());
    RemoveJobFiles(id_);
  }
  if (owner_fd_ >= 0) close(owner_fd_);
  owner_fd_ = -1;
  return ok;
}

std::optional<JobRecord> ReadJob(DWORD id) {
  if (id == 0 || !OwnerAlive(id)) return std::nullopt;
  FileContentLock lock(TableLockPath());
  return ReadRecord(id);
}

bool AddJobStatus(DWORD id, DWORD bits) {
  if (id == 0 || !OwnerAlive(id)) return false;
  FileContentLock lock(TableLockPath());
  auto r = ReadRecord(id);
  if (!r) return false;
  r->status |= bits;
  return WriteRecord(*r);
}

}  // namespace lumaro::print
