// The page calls of the application harness: a page's description, the
// pending transfers, memory transfers into buffers of a chosen size (by
// pointer or by movable handle) with the strips kept and the rows put
// together, native transfers, and the page written as BMP or PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/twain/app/twain_app.h"

namespace lumaro::twain {

// Rows top first, `bytes_per_row` apart, as the source delivered them
// (24 bits red, green, blue; 8 bits the grey level; 1 bit 1 = white, as a
// source inverting for TWPF_CHOCOLATE gives it).
struct PageImage {
  int width = 0, height = 0, bits = 0;
  std::size_t bytes_per_row = 0;
  std::vector<std::uint8_t> rows;
};

struct MemoryTransfer {
  TW_UINT16 result = TWRC_FAILURE;    // of the last strip asked for
  TW_UINT16 condition = TWCC_SUCCESS;  // after a failure
  std::vector<TW_IMAGEMEMXFER> strips;
  PageImage image;
};

// Asks strips until TWRC_XFERDONE or anything but TWRC_SUCCESS; `buffer` bytes
// each, the same buffer throughout.
MemoryTransfer TransferMemory(TwainApp& app, std::uint32_t buffer, bool by_handle);

struct NativeTransfer {
  TW_UINT16 result = TWRC_FAILURE;
  TW_UINT16 condition = TWCC_SUCCESS;
  std::vector<std::uint8_t> dib;  // the packed bitmap the block held; the block is freed
};
NativeTransfer TransferNative(TwainApp& app);

// The rows of a packed bitmap, top first (colour as red, green, blue; an
// indexed bitmap through its colour table, as grey levels or 1 = white).
PageImage ImageOfBitmap(const std::vector<std::uint8_t>& dib);

// A packed bitmap with a file header before it.
bool WriteBitmapFile(const std::vector<std::uint8_t>& dib, const std::string& path);
// A page as an RGB PNG, through the platform's bitmap writer.
bool WritePagePng(const PageImage& image, const std::string& path);

// The call and the condition code it left (TWCC_SUCCESS after a success).
struct Answer {
  TW_UINT16 result;
  TW_UINT16 condition;
};
Answer Ask(TwainApp& app, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data);

}  // namespace lumaro::twain
