// The picture's clipboard data, the drop-files record and the command line.
#include "viewer/docscope/copyto/copyto_picture.h"

#include <cstring>
#include <vector>

#include "platform/base/byte_order.h"

namespace docscope {

namespace {

// A file handle closed on every path.
struct OpenFile {
  HANDLE handle;
  ~OpenFile() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

std::string Quoted(const std::string& part) {
  return part.find(' ') == std::string::npos ? part : "\"" + part + "\"";
}

}  // namespace

HGLOBAL ReadPictureDib(const std::string& picture_path) {
  OpenFile file{CreateFile(picture_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return nullptr;
  // The file may have changed since the view wrote it: only a file that
  // still is a bitmap is offered, and it is read by its own length.
  DWORD high = 0;
  const DWORD length = GetFileSize(file.handle, &high);
  if (high != 0 || length == INVALID_FILE_SIZE || length < kBitmapFileHeaderSize + kBitmapInfoHeaderSize)
    return nullptr;
  std::uint8_t header[kBitmapFileHeaderSize] = {};
  DWORD got = 0;
  if (!ReadFile(file.handle, header, sizeof header, &got, nullptr) || got != sizeof header) return nullptr;
  if (header[0] != 'B' || header[1] != 'M') return nullptr;
  const DWORD rest = length - kBitmapFileHeaderSize;
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, rest);
  if (!dib) return nullptr;
  void* bits = GlobalLock(dib);
  const BOOL read = bits && ReadFile(file.handle, bits, rest, &got, nullptr) && got == rest;
  if (bits) GlobalUnlock(dib);
  if (!read) {
    GlobalFree(dib);
    return nullptr;
  }
  return dib;
}

HGLOBAL MakeDropFilesRecord(const std::string& path, POINT point, BOOL non_client) {
  HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDropFilesHeaderSize + path.size() + 2);
  if (!record) return nullptr;
  auto* p = static_cast<std::uint8_t*>(GlobalLock(record));
  if (!p) {
    GlobalFree(record);
    return nullptr;
  }
  lumaro::StoreLE32(p + 0, kDropFilesHeaderSize);
  lumaro::StoreLE32(p + 4, static_cast<std::uint32_t>(point.x));
  lumaro::StoreLE32(p + 8, static_cast<std::uint32_t>(point.y));
  lumaro::StoreLE32(p + 12, non_client ? 1u : 0u);
  lumaro::StoreLE32(p + 16, 0);  // 8-bit names
  if (!path.empty()) std::memcpy(p + kDropFilesHeaderSize, path.data(), path.size());
  // The two terminating zeros are the zero-filled allocation's.
  GlobalUnlock(record);
  return record;
}

std::string CommandLineWithPicture(const std::string& program_path, const std::string& picture_path) {
  return Quoted(program_path) + " " + Quoted(picture_path);
}

}  // namespace docscope
