// Drawing one field of a cover-page template onto the page's DC.
#pragma once

#include "annotate/markup/cvr_records.h"
#include "platform/windows.h"

namespace markup {

struct CoverPage {
  HDC dc;
  HPALETTE palette;  // the page's paint palette
  int bits_per_pixel;
  int height;        // rows of the page
  bool colour;       // false: fills and notes as grey levels
};

// The colour, or its grey level as a colour, for a black and white page.
COLORREF PageColour(COLORREF colour, bool keep_colour);

// Each 0 when it drew or skipped the field, else the failure code.
DWORD DrawTextField(const CoverPage& page, const CvrRecord& record);
DWORD DrawBitmapField(const CoverPage& page, const CvrRecord& record);
DWORD DrawDrawingField(const CoverPage& page, const CvrRecord& record);

}  // namespace markup
