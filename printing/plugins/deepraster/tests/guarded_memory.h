// Memory between inaccessible guard pages, so that a stray load or store of
// generated code (which the sanitizers do not see) faults at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace deepraster::test {

class GuardedBytes {
 public:
  // `size` bytes whose last byte lies just before the upper guard page.
  explicit GuardedBytes(std::size_t size);
  ~GuardedBytes();
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::uint8_t* mapping_ = nullptr;
  std::size_t mappingSize_ = 0;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Whether /proc/self/maps lists a mapping that is writable and executable.
bool AnyWritableExecutableMapping();

}  // namespace deepraster::test
