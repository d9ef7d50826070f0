// The shared routine set compiled into the property-sheet library and the
// suite's main program: bitmap files as device bitmaps with their palettes
// (skin pictures named in the product INI), and starting or loading what a
// key of the product INI's section "Winexec" names.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/windows.h"

// A packed DIB: the 40-byte information header, the colour table with 4-byte
// entries (blue, green, red, 0), then the bits when they were read. Empty
// stands for none.
using DibBlock = std::vector<BYTE>;

// A device bitmap of the file for `dc`, with its palette in *palette when
// `make_palette` (cleared first; the halftone palette for a file without a
// colour table). 0 when the name or the DC is missing or the file is refused.
HBITMAP LoadBitmapFile(LPCSTR file, HDC dc, HPALETTE* palette, BOOL make_palette);
// The same for a memory DC compatible with the screen.
HBITMAP LoadBitmapFileForScreen(LPCSTR file, HPALETTE* palette, BOOL make_palette);
// The palette of the file's colour table, read without its bits; 0 for a
// file without one or one that is refused.
HPALETTE LoadPaletteFromFile(LPCSTR file);

// The file's packed DIB, with its bits when `with_bits`; empty when the file
// cannot be read or is refused (see ReadDIBHeader). The file is closed in
// every case.
DibBlock ReadDIBFile(LPCSTR file, BOOL with_bits);
// Reads a bitmap file's headers and colour table from the current position of
// `file` (a file header is optional) and leaves the position at the bits;
// *color_table_size gets the table's bytes in the block. Empty, with the
// position undefined, when a header is refused: a size other than 12 or 40,
// no width, height or planes of 1, a depth other than 1, 4, 8, 16, 24 or 32,
// more colours than 256 or the depth holds, an image size that does not fit
// 32 bits (or a compressed one of 0), bits that begin inside the headers or
// past the file, or headers, table or bits longer than the file.
DibBlock ReadDIBHeader(HANDLE file, DWORD* color_table_size);

// Starts the program of `key` with CreateProcess: no application name, the
// command line of the key (at most 520 characters: the optional debugger,
// the quoted program path, the arguments; none given counts as empty) and the
// caller's other arguments. FALSE when the key is missing or no line can be built.
BOOL WinexecCreateProcess(LPCSTR key, LPCSTR arguments, LPSECURITY_ATTRIBUTES process_attributes,
                          LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit, DWORD flags, LPVOID environment,
                          LPCSTR current_directory, LPSTARTUPINFO startup, LPPROCESS_INFORMATION info);
// Loads the library of `key` (its value with macros expanded, at most 260
// characters); null when there is no product INI or key, or the load fails.
HMODULE WinexecLoadLibrary(LPCSTR key);
