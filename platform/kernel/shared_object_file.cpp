/*
 * Opens a named object as a shared mapping of a file, using file locks to tell a live object from
 * leftovers. Open takes a gate lock for the object, then tries for the exclusive lock on the
 * backing file: success leads to Build, failure to MapExisting. Either way the returned object
 * keeps a shared lock until its destructor closes the descriptor, and that lock is what marks it
 * as live to later openers.
 */
#include "platform/kernel/shared_object_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

// Header page of a backing file, little-endian; the data follows at 4096.
//   0 "LOBJ"   4 version (1)   8 data size (64 bits)   16 ready mark (1)
constexpr std::size_t kHeaderSize = 4096;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kMaxObjectSize = std::size_t{1} << 32;

// Serialises the open protocol of one object between processes; held only
// while opening, so it never outlives a crash for long.
class Gate {
 public:
  explicit Gate(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  // Closing the only descriptor of this open also releases its flock.
  ~Gate() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<SharedObjectFile> SharedObjectFile::Open(const std::string& kind, const std::string& name,
                                                         std::size_t size, bool create,
                                                         const Initializer& init) {
  std::string file = ObjectFileName(name);
  if (file.empty()) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  if (size > kMaxObjectSize) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::string path = RootFilePath(SystemRootDirectory(), "kernel/objects/" + kind + "/" + file);
  // Declared before the object, so on a failed open the object's descriptor is closed before the
  // gate is released.
  Gate gate(path + ".gate");
  if (!gate.ok()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::unique_ptr<SharedObjectFile> object(new SharedObjectFile);
  object->fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (object->fd_ < 0) {
    SetLastError(create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // The exclusive lock is refused while another open holds its shared lock, so getting it proves
  // that nobody maps the file.
  if (flock(object->fd_, LOCK_EX | LOCK_NB) == 0) {
    // No live mapper: whatever the file holds is left from ended processes.
    if (!create) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    // Changing an exclusive flock to a shared one is not atomic. The gate, still held here, keeps
    // another opener from taking the exclusive lock in between and rebuilding the file.
    if (!object->Build(size, init) || flock(object->fd_, LOCK_SH) != 0) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    object->created_ = true;
    return object;
  }
  if (flock(object->fd_, LOCK_SH | LOCK_NB) != 0 || !object->MapExisting()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return object;
}

bool SharedObjectFile::Build(std::size_t size, const Initializer& init) {
  // Cutting the file to 0 first drops the old bytes, so the regrown file reads as zeros, as the
  // initializer expects. A size of 100 makes a file of 4196 bytes.
  if (ftruncate(fd_, 0) != 0 || ftruncate(fd_, static_cast<off_t>(kHeaderSize + size)) != 0) return false;
  map_size_ = kHeaderSize + size;
  void* p = mmap(nullptr, map_size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) {
    map_ = nullptr;
    return false;
  }
  map_ = p;
  auto* header = static_cast<std::uint8_t*>(map_);
  data_ = header + kHeaderSize;
  size_ = size;
  if (init) init(data_, size_);
  std::memcpy(header, "LOBJ", 4);
  StoreLE32(header + 4, kVersion);
  StoreLE64(header + 8, size);
  std::atomic_thread_fence(std::memory_order_release);
  // The ready mark goes in after the data and the other header fields; MapExisting refuses a file
  // without it.
  StoreLE32(header + 16, 1);
  return true;
}

bool SharedObjectFile::MapExisting() {
  std::uint8_t header[20];
  if (pread(fd_, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return false;
  if (std::memcmp(header, "LOBJ", 4) != 0 || LoadLE32(header + 4) != kVersion || LoadLE32(header + 16) != 1)
    return false;
  std::uint64_t size = LoadLE64(header + 8);
  struct stat st;
  // The size limit is tested first, so adding the header size cannot overflow. The file must
  // really be that long, because touching mapped pages past its end raises SIGBUS.
  if (size > kMaxObjectSize || fstat(fd_, &st) != 0 || static_cast<std::uint64_t>(st.st_size) < kHeaderSize + size)
    return false;
  map_size_ = kHeaderSize + size;
  void* p = mmap(nullptr, map_size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) return false;
  map_ = p;
  data_ = static_cast<std::uint8_t*>(map_) + kHeaderSize;
  size_ = size;
  return true;
}

SharedObjectFile::~SharedObjectFile() {
  // Unmapping comes before the close that drops the lock, so the file is not mapped here once
  // another process may rebuild it. The checks also let a half-opened object be destroyed.
  if (map_) munmap(map_, map_size_);
  if (fd_ >= 0) close(fd_);
}

}  // namespace lumaro
