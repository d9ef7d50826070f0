// Sections backed by a user file: the file's bytes mapped shared, grown to
// the section's size when it is shorter. The mapping holds the open file, so
// the share mode the file was opened with keeps refusing other opens (and a
// truncating create) for as long as the section or one of its views lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/base/wintypes.h"
#include "platform/kernel/kernel_object.h"

namespace lumaro {

class UserFileMapping {
 public:
  // Null (with the last error set) when the handle is no file, `size` is 0 and
  // the file is empty, or the file cannot be grown or mapped.
  static std::shared_ptr<UserFileMapping> Map(HANDLE file, std::uint64_t size, bool writable);
  ~UserFileMapping();
  UserFileMapping(const UserFileMapping&) = delete;
  UserFileMapping& operator=(const UserFileMapping&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  UserFileMapping() = default;
  std::shared_ptr<KernelObject> file_;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace lumaro
