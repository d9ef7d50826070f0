// A picture of the error dialog, drawn with a transparent background: every
// pixel of the colour of its top-left pixel lets the background show.
#pragma once

#include <cstdint>

#include "platform/windows.h"

struct ErrorPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  HBITMAP mask;    // 1 bit a pixel: set where the background shows; made on first use
  HBITMAP bitmap;
  std::uint32_t loaded = 0;
};

namespace alertmon {

// The bitmap `id` of the module; a picture that is not loaded when it is missing.
ErrorPicture* CreateErrorPicture(HMODULE module, UINT id);
void DestroyErrorPicture(ErrorPicture* picture);
// Draws a loaded picture centred in a rectangle of `width` x `height` whose
// corner is the device context's origin.
void DrawTransparentPicture(HDC dc, ErrorPicture& picture, int width, int height);

}  // namespace alertmon
