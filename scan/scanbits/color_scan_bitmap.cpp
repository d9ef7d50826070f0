// The five exports: start, feed, end, get and delete the one bitmap. The
// block is an unnamed section of the starting process; its handle and view
// stay in this process, the shared state names its address and owner.
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/kernel/module_definition.h"
#include "scan/scanbits/bitmap_state.h"
#include "scan/scanbits/scanbits.h"

namespace scanbits {
namespace {

constexpr std::uint32_t kHeaderSize = 40;
constexpr double kInchesPerMetre = 39.37;

// The block of the bitmap this process started (constant-initialised: the
// library attaches while it loads).
struct Block {
  HANDLE section;
  std::uint8_t* view;
};
Block block{};

void ReleaseBlock() {
  if (block.view) UnmapViewOfFile(block.view);
  if (block.section) CloseHandle(block.section);
  block = Block{};
}

void WriteHeader(std::uint8_t* p, WORD width, WORD height, std::uint32_t image_size, WORD dpi) {
  auto per_metre = static_cast<std::uint32_t>(dpi * kInchesPerMetre);
  lumaro::StoreLE32(p + 0, kHeaderSize);  // biSize
  lumaro::StoreLE32(p + 4, width);        // biWidth
  lumaro::StoreLE32(p + 8, height);       // biHeight: positive, rows bottom-up
  lumaro::StoreLE16(p + 12, 1);           // biPlanes
  lumaro::StoreLE16(p + 14, 24);          // biBitCount
  lumaro::StoreLE32(p + 16, 0);           // biCompression BI_RGB
  lumaro::StoreLE32(p + 20, image_size);  // biSizeImage
  lumaro::StoreLE32(p + 24, per_metre);   // biXPelsPerMeter
  lumaro::StoreLE32(p + 28, per_metre);   // biYPelsPerMeter
  lumaro::StoreLE32(p + 32, 0);           // biClrUsed
  lumaro::StoreLE32(p + 36, 0);           // biClrImportant
}

// The state when this process holds the bitmap it names, else null.
std::uint8_t* OwnedState() {
  std::uint8_t* state = SharedState();
  if (!state || lumaro::LoadLE64(state + kStateAddress) == 0 || !OwnedHere(state)) return nullptr;
  return state;
}

void ForgetBitmap(std::uint8_t* state) {
  lumaro::StoreLE64(state + kStateAddress, 0);
  lumaro::StoreLE32(state + kStateFinished, 0);
  ReleaseBlock();
}

}  // namespace
}  // namespace scanbits

using namespace scanbits;

BOOL bStartColorScanBitmap(WORD width, WORD height, WORD, WORD dpi) {
  std::uint8_t* state = SharedState();
  if (!state || width == 0 || height == 0) return FALSE;
  // Starting over a bitmap of this process would lose its block for good.
  if (std::uint8_t* owned = OwnedState()) ForgetBitmap(owned);
  std::uint32_t stride = (width * 3u + 3u) & ~3u;
  // Computed wide: the header's size field is 32 bits, so a larger block
  // cannot be described (and would wrap on a 32-bit size).
  std::uint64_t image_size = static_cast<std::uint64_t>(height) * stride;
  if (kHeaderSize + image_size > 0xFFFFFFFFu) return FALSE;
  auto block_size = static_cast<DWORD>(kHeaderSize + image_size);
  HANDLE section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, block_size, nullptr);
  if (!section) return FALSE;
  auto* view = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, block_size));
  if (!view) {
    CloseHandle(section);
    return FALSE;
  }
  block = Block{section, view};
  WriteHeader(view, width, height, static_cast<std::uint32_t>(image_size), dpi);
  lumaro::StoreLE64(state + kStateAddress, reinterpret_cast<std::uintptr_t>(view));
  lumaro::StoreLE32(state + kStateLastRow, height - 1u);
  lumaro::StoreLE32(state + kStateStride, stride);
  lumaro::StoreLE32(state + kStateFinished, 0);
  lumaro::StoreLE32(state + kStateWriteOffset, kHeaderSize + stride * (height - 1u));
  lumaro::StoreLE32(state + kStateRowsFed, 0);
  ClaimOwnership(state);
  return TRUE;
}

BOOL bFeedColorScanBitmap(const void* row) {
  std::uint8_t* state = OwnedState();
  if (!state || !row) return FALSE;
  std::uint32_t fed = lumaro::LoadLE32(state + kStateRowsFed);
  if (fed > lumaro::LoadLE32(state + kStateLastRow)) return FALSE;
  std::uint32_t stride = lumaro::LoadLE32(state + kStateStride);
  std::uint32_t offset = lumaro::LoadLE32(state + kStateWriteOffset);
  std::memcpy(block.view + offset, row, stride);
  lumaro::StoreLE32(state + kStateRowsFed, fed + 1);
  lumaro::StoreLE32(state + kStateWriteOffset, offset - stride);
  return TRUE;
}

BOOL bEndColorScanBitmap() {
  std::uint8_t* state = OwnedState();
  if (!state) return FALSE;
  if (lumaro::LoadLE32(state + kStateRowsFed) <= lumaro::LoadLE32(state + kStateLastRow)) return FALSE;
  lumaro::StoreLE32(state + kStateFinished, 1);
  return TRUE;
}

LPVOID hGetColorScanBitmap() {
  std::uint8_t* state = OwnedState();
  if (!state || lumaro::LoadLE32(state + kStateFinished) == 0) return nullptr;
  return block.view;
}

BOOL bDeleteColorScanBitmap() {
  std::uint8_t* state = OwnedState();
  if (!state) return FALSE;
  ForgetBitmap(state);
  return TRUE;
}

namespace scanbits {
namespace {

const lumaro::ModuleExport kExports[] = {
    {"bStartColorScanBitmap", 0, LUMARO_EXPORT_ADDRESS(bStartColorScanBitmap)},
    {"bFeedColorScanBitmap", 0, LUMARO_EXPORT_ADDRESS(bFeedColorScanBitmap)},
    {"bEndColorScanBitmap", 0, LUMARO_EXPORT_ADDRESS(bEndColorScanBitmap)},
    {"hGetColorScanBitmap", 0, LUMARO_EXPORT_ADDRESS(hGetColorScanBitmap)},
    {"bDeleteColorScanBitmap", 0, LUMARO_EXPORT_ADDRESS(bDeleteColorScanBitmap)},
};

}  // namespace
}  // namespace scanbits

LUMARO_DEFINE_MODULE(scanbits, "scanbits.dll", nullptr, scanbits::kExports)
