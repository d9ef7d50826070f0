#include "platform/kernel/user_file_mapping.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/error.h"
#include "platform/kernel/file_of_handle.h"

namespace lumaro {

std::shared_ptr<UserFileMapping> UserFileMapping::Map(HANDLE file, std::uint64_t size, bool writable) {
  int fd = -1;
  std::shared_ptr<KernelObject> object = OpenFileOfHandle(file, &fd);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::uint64_t length = size ? size : static_cast<std::uint64_t>(st.st_size);
  if (length == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A section larger than its file grows the file, as the system does.
  if (static_cast<std::uint64_t>(st.st_size) < length) {
    if (!writable || ftruncate(fd, static_cast<off_t>(length)) != 0) {
      SetLastError(writable ? ERROR_CANTWRITE : ERROR_ACCESS_DENIED);
      return nullptr;
    }
  }
  void* map = mmap(nullptr, length, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::shared_ptr<UserFileMapping> m(new UserFileMapping);
  m->file_ = std::move(object);
  m->data_ = static_cast<std::uint8_t*>(map);
  m->size_ = static_cast<std::size_t>(length);
  return m;
}

UserFileMapping::~UserFileMapping() {
  if (data_) munmap(data_, size_);
}

}  // namespace lumaro
