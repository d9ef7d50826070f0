// A fax's cover page: a cover-page template (a CVR file) drawn with the data
// of one fax and saved as the image file the fax job sends.
#pragma once

#include <cstdint>

#include "annotate/markup/markup_export.h"
#include "platform/base/wintypes.h"

// The caller's record: entry 0 the template's path, entries 1 to 13 the
// texts of the fields of those types (TextType), then the send time in
// seconds since 1970 UTC (0: none, and entries 12 and 13 are the caller's).
// A null text of a field the template holds is drawn as an empty field.
struct coverFields {
  char* fields[14];
  std::uint32_t send_time;
};

// Output file types: 0 and 1 TIFF (Group 4 for a one-bit page), 2 and 3
// PCX, 4 JPEG; any other saves nothing.
using CVFILETYPE = std::uint32_t;

// Results besides the failure codes of the build (2, 3, 5, 6, 7 and the
// imaging kit's negative codes, ORed).
inline constexpr DWORD kCoverSaved = 0;
inline constexpr DWORD kCoverNoFields = 8;
inline constexpr DWORD kCoverNoTemplate = 9;

// Builds the cover page into `output` (a Windows path). `owner` is not used:
// messages are owned by the active window. `colour` 0 makes a black and
// white page.
extern "C" MARKUP_API DWORD CreateCoverPage(HWND owner, LPCSTR output, coverFields* fields, CVFILETYPE type,
                                            int colour);
