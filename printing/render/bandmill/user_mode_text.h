// Text drawn by the system's graphics: a page-sized one-bit DIB section in a
// memory DC made for the printer, into which each run's characters are drawn
// and whose box is then recorded as an image in the text colour.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

struct TextPacket;

// One per recorded page, from its first text run until the page closes.
struct UserModeTextState {
  HDC memoryDC = nullptr;
  HBITMAP bitmap = nullptr;
  std::uint8_t* bits = nullptr;
  std::uint8_t* bitmapInfo = nullptr;  // the 48-byte header block
  std::uint32_t rowBytes = 0;
  HGDIOBJ previousBitmap = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t packetValue = 0;
  std::uint16_t textResolution[2] = {};
  std::uint16_t pageResolution[2] = {};
  std::uint32_t reserved[3] = {};
  // The solid brush of the last run's text colour: realised once for the
  // page's runs of one colour, so that the page stores it once.
  RBPHYSBRUSH textBrush;
  std::uint32_t textBrushColour = 0;
  bool textBrushRealised = false;
};

// The system calls whose failure the text path answers; tests replace them.
struct UserModeTextCalls {
  UserModeTextState* (*AllocateState)();
  HDC (*CreatePrinterDC)(const char16_t* printer);
  HDC (*CreateMemoryDC)(HDC printer);
  HBITMAP (*CreateTextDib)(HDC dc, const BITMAPINFO* info, void** bits);
  HFONT (*CreateFont)(const LOGFONTW* font);
};
const UserModeTextCalls& GetUserModeTextCalls();
void SetUserModeTextCalls(const UserModeTextCalls& calls);
const UserModeTextCalls& DefaultUserModeTextCalls();

// The rows [top, bottom) and columns of the bitmap a run's box covers, at page
// resolution.
struct TextBox {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// 1 and the state's DC, bitmap and header block, or 0 with none of them.
int OpenUserModeText(UserModeTextState* state, const char16_t* printer, const std::uint16_t textResolution[2],
                     const std::uint16_t pageResolution[2], std::int32_t width, std::int32_t height);
// 1 when the run was drawn and recorded, 0 when it could not be.
int DrawUserModeText(RBPAGEHANDLE* handle, void* device, UserModeTextState* state, const TextPacket& packet,
                     const QXRECT* clip);
// False when no box remains inside the bitmap.
bool ComputeTextBox(const UserModeTextState& state, const TextPacket& packet, TextBox* box);
// Whitens the image rows [top, bottom) of the bottom-up bitmap.
void ClearTextRows(UserModeTextState* state, std::int32_t top, std::int32_t bottom);
// Releases everything the state holds, and the state.
void CloseUserModeText(UserModeTextState* state);
bool CreateTextBitmap(UserModeTextState* state);

}  // namespace bandmill
