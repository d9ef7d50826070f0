#include "platform/kernel/file_mapping.h"

#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/shared_object_file.h"
#include "platform/kernel/user_file_mapping.h"

namespace lumaro {
namespace {

// A section's bytes, kept alive by whatever backs them: a named object's
// file below the root, or a mapped user file.
class SectionObject : public KernelObject {
 public:
  SectionObject(std::shared_ptr<void> backing, std::uint8_t* data, std::size_t size)
      : KernelObject(KernelObjectKind::kSection), backing_(std::move(backing)), data_(data), size_(size) {}
  const std::shared_ptr<void>& backing() const { return backing_; }
  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::shared_ptr<void> backing_;
  std::uint8_t* data_;
  std::size_t size_;
};

// Views of this process, by base address; each holds its section's backing.
struct ViewTable {
  std::mutex lock;
  std::multimap<const void*, std::shared_ptr<void>> views;
};
ViewTable& Views() {
  static ViewTable* table = new ViewTable;
  return *table;
}

HANDLE OpenSection(LPCSTR name, std::size_t size, bool create) {
  std::shared_ptr<SharedObjectFile> file;
  if (name && *name) {
    file = SharedObjectFile::Open("section", name, size, create, nullptr);
  } else if (create) {
    // An unnamed section: a private object of this process under a unique name.
    static std::atomic<std::uint64_t> counter{0};
    std::string unique = "~anon-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    file = SharedObjectFile::Open("section", unique, size, true, nullptr);
  }
  if (!file) return nullptr;
  bool created = file->created();
  std::uint8_t* data = file->data();
  std::size_t bytes = file->size();
  HANDLE h = InsertKernelObject(std::make_shared<SectionObject>(std::move(file), data, bytes));
  if (!h) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return nullptr;
  }
  SetLastError(created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return h;
}

}  // namespace

std::size_t FileMappingSize(HANDLE mapping) {
  auto section = LookupKernelObject<SectionObject>(mapping, KernelObjectKind::kSection);
  return section ? section->size() : 0;
}

}  // namespace lumaro

HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD size_high, DWORD size_low,
                         LPCSTR name) {
  std::uint64_t size = (static_cast<std::uint64_t>(size_high) << 32) | size_low;
  if (file != INVALID_HANDLE_VALUE) {
    // A user file's section is private to this process: a name is not kept.
    auto mapped = lumaro::UserFileMapping::Map(file, size, protect == PAGE_READWRITE);
    if (!mapped) return nullptr;
    std::uint8_t* data = mapped->data();
    std::size_t bytes = mapped->size();
    HANDLE h = lumaro::InsertKernelObject(std::make_shared<lumaro::SectionObject>(std::move(mapped), data, bytes));
    if (!h) SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return h;
  }
  if (size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return lumaro::OpenSection(name, static_cast<std::size_t>(size), true);
}


HANDLE OpenFileMapping(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return lumaro::OpenSection(name, 0, false);
}


LPVOID MapViewOfFile(HANDLE mapping, DWORD, DWORD offset_high, DWORD offset_low, std::size_t bytes) {
  using namespace lumaro;
  auto section = LookupKernelObject<SectionObject>(mapping, KernelObjectKind::kSection);
  if (!section) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::uint64_t offset = (static_cast<std::uint64_t>(offset_high) << 32) | offset_low;
  std::size_t size = section->size();
  if (offset > size || bytes > size - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* view = section->data() + offset;
  ViewTable& t = Views();
  std::lock_guard<std::mutex> guard(t.lock);
  // Two views of one place share an address; each has its entry, so the
  // section stays mapped until the last of them is unmapped.
  t.views.emplace(view, section->backing());
  return view;
}

BOOL UnmapViewOfFile(LPCVOID view) {
  using namespace lumaro;
  std::shared_ptr<void> doomed;
  ViewTable& t = Views();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.views.find(view);
    if (it == t.views.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    doomed = std::move(it->second);
    t.views.erase(it);
  }
  return TRUE;
}
