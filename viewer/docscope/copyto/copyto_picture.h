// The pieces of a hand-over that stand on their own: the picture file read
// as clipboard bitmap data, the drop-files record, and the command line
// that starts a program with the picture.
#pragma once

#include <string>

#include "platform/windows.h"

namespace docscope {

// A Windows bitmap file's header: "BM" and 12 more bytes; its bitmap
// information header follows with at least 40 bytes.
inline constexpr DWORD kBitmapFileHeaderSize = 14;
inline constexpr DWORD kBitmapInfoHeaderSize = 40;

// The picture file's device-independent bitmap (everything after its file
// header) in movable shared global memory, read by the file's own length;
// nullptr when the file cannot be opened, no longer begins with "BM", is
// shorter than its two headers, or cannot be read whole.
HGLOBAL ReadPictureDib(const std::string& picture_path);

// The drop-files record for one file, little-endian 32-bit fields:
//   0 offset of the file list (20)   4 drop point x   8 drop point y
//  12 non-client flag (1: the point is in screen coordinates)
//  16 wide-character flag (0)        20 the 8-bit path, then two zeros
inline constexpr DWORD kDropFilesHeaderSize = 20;
// Movable zero-filled global memory holding the record; nullptr when it
// cannot be allocated.
HGLOBAL MakeDropFilesRecord(const std::string& path, POINT point, BOOL non_client);

// "<program> <picture>", each part in quotes when it holds a blank, so a
// program or picture under a folder with blanks reaches the program whole.
std::string CommandLineWithPicture(const std::string& program_path, const std::string& picture_path);

}  // namespace docscope
