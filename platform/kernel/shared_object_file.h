// A named object's backing file below the root, mapped shared, under the
// lifetime rule: it lives while a live process maps it, and the first process
// to map it after every mapper has ended starts it afresh.
//
// Every mapper holds a shared flock on the file for as long as it maps it; the
// kernel drops that lock when the process ends, however it ends. An opener that
// gets the exclusive lock is therefore alone and rebuilds the file from its
// initial image; the others wait for the header's ready mark, written last, so
// a builder killed halfway is simply followed by the next one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lumaro {

class SharedObjectFile {
 public:
  // Fills a fresh object's data (already zero) from its initial image.
  using Initializer = std::function<void(std::uint8_t* data, std::size_t size)>;

  // Opens or creates the object `name` of `kind` ("mutex", "section") of the
  // current root. A new object gets `size` bytes; an existing one keeps its
  // own size. With `create` false, a missing (or no longer live) object is
  // not made: the answer is null. Null also when the file cannot be made.
  static std::unique_ptr<SharedObjectFile> Open(const std::string& kind, const std::string& name,
                                                std::size_t size, bool create, const Initializer& init);
  ~SharedObjectFile();
  SharedObjectFile(const SharedObjectFile&) = delete;
  SharedObjectFile& operator=(const SharedObjectFile&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  // True when this open made the object (it had no live mapper).
  bool created() const { return created_; }

 private:
  SharedObjectFile() = default;
  bool MapExisting();
  bool Build(std::size_t size, const Initializer& init);

  int fd_ = -1;
  void* map_ = nullptr;
  std::size_t map_size_ = 0;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool created_ = false;
};

}  // namespace lumaro
