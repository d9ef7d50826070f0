// DoResSynRE and the plane memory it doubles through: a bottom-up BGR image
// becomes three planes, DoResSyn doubles them, and the doubled planes are
// written back as a bottom-up BGR image.
#include <cstring>

#include "platform/kernel/global_memory.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

// Allocates a movable, zero-filled global block and locks it, giving the caller a pointer to work
// through and the handle needed to free it. If either step fails it returns null and leaves
// *handle null.
void* LockedBlock(std::size_t bytes, HGLOBAL* handle) {
  *handle = GlobalAlloc(GHND, bytes);
  if (*handle == nullptr) return nullptr;
  void* p = GlobalLock(*handle);
  if (p == nullptr) {
    // The caller sees only the null result and frees nothing, so a block that cannot be locked
    // must be freed here.
    GlobalFree(*handle);
    *handle = nullptr;
  }
  return p;
}

// Undoes one LockedBlock: its single lock comes off before the block is freed, and pointers into
// the block are dead afterwards.
void FreeBlock(HGLOBAL handle) {
  GlobalUnlock(handle);
  GlobalFree(handle);
}

}  // namespace

// Builds planes[p][r][byte] from three blocks: the plane table, the row pointers and the data.
// Their handles are appended at *count, so one array can collect several structures; it needs
// three free entries per call.
std::uint8_t*** AllocPlanes(std::uint16_t planes, std::uint16_t rows, std::uint16_t columns, std::uint16_t elementSize,
                            HGLOBAL* handles, std::uint16_t* count) {
  if (handles == nullptr || count == nullptr || planes == 0 || rows == 0 || columns == 0 || elementSize == 0) {
    return nullptr;
  }
  // The handles stay local until all three blocks exist, so a failure leaves the caller's array
  // and count as they were.
  HGLOBAL h[3];
  auto* planeTable = static_cast<std::uint8_t***>(LockedBlock(sizeof(std::uint8_t**) * planes, &h[0]));
  if (planeTable == nullptr) return nullptr;
  auto* rowTables =
      static_cast<std::uint8_t**>(LockedBlock(sizeof(std::uint8_t*) * static_cast<std::size_t>(planes) * rows, &h[1]));
  if (rowTables == nullptr) {
    FreeBlock(h[0]);
    return nullptr;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * elementSize;
  auto* data = static_cast<std::uint8_t*>(LockedBlock(rowBytes * rows * planes, &h[2]));
  if (data == nullptr) {
    FreeBlock(h[1]);
    FreeBlock(h[0]);
    return nullptr;
  }
  for (std::uint16_t p = 0; p < planes; ++p) {
    planeTable[p] = rowTables + static_cast<std::size_t>(p) * rows;
    // With 4 rows of 5 columns of 2 bytes, a row takes 10 bytes and row 2 of plane 1 starts at
    // byte (1 * 4 + 2) * 10 = 60.
    for (std::uint16_t r = 0; r < rows; ++r) planeTable[p][r] = data + (static_cast<std::size_t>(p) * rows + r) * rowBytes;
  }
  for (HGLOBAL handle : h) handles[(*count)++] = handle;
  return planeTable;
}

// Frees all that AllocPlanes has recorded, across several calls, and resets the count, so a second
// call finds nothing to free.
void FreeMem3(HGLOBAL* handles, std::uint16_t* count) {
  if (handles == nullptr || count == nullptr) return;
  for (std::uint16_t i = 0; i < *count; ++i) {
    if (handles[i] != nullptr) FreeBlock(handles[i]);
    handles[i] = nullptr;
  }
  *count = 0;
}

// Returns 0, the doubling's own nonzero code, or kResSynNoPlaneMemory, which stands for refused
// arguments as well as failed allocation. The caller owns *output, which must hold 3 * outRows *
// outColumns bytes.
std::int32_t DoResSynRE(ResSynREState* state, const ResSynRect* source, const std::uint8_t* pixels, ResSynRect* result,
                        std::uint8_t** output) {
  if (state == nullptr || source == nullptr || pixels == nullptr || result == nullptr || output == nullptr ||
      *output == nullptr) {
    return kResSynNoPlaneMemory;
  }
  // Two pixels of margin each side: nothing of 4 rows or columns or fewer
  // doubles to anything, and the doubled extents must stay 16-bit values.
  const std::int64_t height = static_cast<std::int64_t>(source->bottom) - source->top;
  const std::int64_t width = static_cast<std::int64_t>(source->right) - source->left;
  // Tested before the casts below: a width of 0x10008 would narrow to 8 and pass.
  if (height <= 4 || width <= 4 || height > kResSynLargestExtent || width > kResSynLargestExtent) {
    return kResSynNoPlaneMemory;
  }
  const auto rows = static_cast<std::uint16_t>(height);
  const auto columns = static_cast<std::uint16_t>(width);
  // The margins go before doubling, 2 * (rows - 4): 10 rows give 12, and 14 columns give 20.
  const std::uint16_t outRows = static_cast<std::uint16_t>(2 * rows - 8);
  const std::uint16_t outColumns = static_cast<std::uint16_t>(2 * columns - 8);
  HGLOBAL handles[6];
  std::uint16_t count = 0;
  std::uint8_t*** in = AllocPlanes(3, rows, columns, 1, handles, &count);
  std::uint8_t*** out = in ? AllocPlanes(3, outRows, outColumns, 1, handles, &count) : nullptr;
  if (out == nullptr) {
    // Also right when the first allocation failed, as the count is then still 0.
    FreeMem3(handles, &count);
    return kResSynNoPlaneMemory;
  }
  // Rows are packed without padding: 5 columns take 15 bytes, not 16.
  const std::size_t stride = 3u * columns;
  for (std::uint16_t i = 0; i < rows; ++i) {
    const std::uint8_t* row = pixels + (rows - 1 - i) * stride;  // the top image row is the last in memory
    for (std::uint16_t j = 0; j < columns; ++j) {
      // Plane 0 takes red, plane 1 green and plane 2 blue; the write-back below must mirror this
      // order.
      in[0][i][j] = row[3 * j + 2];
      in[1][i][j] = row[3 * j + 1];
      in[2][i][j] = row[3 * j];
    }
  }
  if (state->family == static_cast<std::uint32_t>(kResSynFamilyNT) && state->doubling != nullptr) {
    RESSYNIMAGE input{rows, columns, {}, in};
    RESSYNIMAGE doubled{outRows, outColumns, {}, out};
    const std::int32_t r = state->doubling(&input, &doubled);
    // Leaving here keeps *output and *result untouched on a failed doubling.
    if (r != 0) {
      FreeMem3(handles, &count);
      return r;
    }
  }
  // The other family's thunk is not called here: its doubled image stays
  // black, as that family always had it.
  const std::size_t outStride = 3u * outColumns;
  for (std::uint16_t i = 0; i < outRows; ++i) {
    std::uint8_t* row = *output + (outRows - 1 - i) * outStride;
    for (std::uint16_t j = 0; j < outColumns; ++j) {
      row[3 * j] = out[2][i][j];
      row[3 * j + 1] = out[1][i][j];
      row[3 * j + 2] = out[0][i][j];
    }
  }
  *result = ResSynRect{source->left, source->top, source->left + outColumns, source->top + outRows};
  FreeMem3(handles, &count);
  return 0;
}
