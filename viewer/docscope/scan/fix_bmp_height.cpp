// The bitmap file header's height: the file header (14 bytes) and the
// information header (40 bytes), the height at offset 22.
#include "viewer/docscope/scan/fix_bmp_height.h"

#include <climits>
#include <cstdint>

#include "platform/base/byte_order.h"

namespace docscope {

namespace {

constexpr DWORD kHeaderBytes = 54;
constexpr int kHeightOffset = 22;

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    // The destructor closes the file on every return of FixBmpHeight; copying is deleted so that
    // the handle is closed once.
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

}  // namespace

LONG FixBmpHeight(const char* path, BOOL write) {
  if (!path) return 0;
  FileHandle file(CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, HANDLE()));
  if (file.get() == INVALID_HANDLE_VALUE) return 0;
  BYTE header[kHeaderBytes]{};
  DWORD read = 0;
  if (!ReadFile(file.get(), header, kHeaderBytes, &read, nullptr) || read < kHeaderBytes) return 0;
  if (header[0] != 'B' || header[1] != 'M') return 1;
  const auto height = static_cast<std::int32_t>(lumaro::LoadLE32(header + kHeightOffset));
  // The smallest 32-bit value is kept out of the negation below, which would overflow.
  if (height >= 0 || !write || height == INT32_MIN) return height;
  lumaro::StoreLE32(header + kHeightOffset, static_cast<std::uint32_t>(-height));
  // The read left the file pointer at 54. Without going back to 0 the header would be written over
  // the bytes after it.
  SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
  DWORD written = 0;
  if (!WriteFile(file.get(), header, kHeaderBytes, &written, nullptr) || written < kHeaderBytes) return 0;
  // The answer is the height as it was, so a file changed from -600 to 600 answers -600;
  // LoadScanFile needs that sign to turn the picture's perspective.
  return height;
}

}  // namespace docscope
