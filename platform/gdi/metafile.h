// Enhanced metafiles: a recording DC writes what is drawn on it as the
// records of the public EMF format into a file, and a loaded metafile plays
// those records onto any DC (printer, memory, window).
//
// A recording DC answers GetDeviceCaps and measures text as its reference DC
// does (a printer's information context, or the screen without one). It
// records fonts, pens, brushes and palettes (created, selected, deleted, and
// stock objects), the text and background colours and mode, text alignment,
// the map mode (MM_TEXT only), SaveDC/RestoreDC, IntersectClipRect,
// MoveToEx/LineTo, Rectangle, FillRect, PatBlt, TextOut/ExtTextOut, BitBlt
// and StretchBlt from a memory DC (the source recorded as a DIB) and
// StretchDIBits. Every other drawing call fails on it.
#pragma once

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

struct HENHMETAFILE_tag;
using HENHMETAFILE = Handle32<HENHMETAFILE_tag>;

// `reference`: the DC whose device the recording stands for (null: the
// screen). `file`: the file the records go to at CloseEnhMetaFile (null:
// memory only). `frame`: the picture's rectangle in 0.01 mm (null: the
// reference's whole page). `description`: "application\0title\0\0", or null.
// Null when the file cannot be made.
PLATFORM_API HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description);
// Ends the recording, writes its file and frees the DC; the metafile, or null.
PLATFORM_API HENHMETAFILE CloseEnhMetaFile(HDC hdc);
// Loads a metafile file; null when it is not a sound EMF file (every size,
// count and offset in it is checked before it is used).
PLATFORM_API HENHMETAFILE GetEnhMetaFileA(LPCSTR file);
// Draws the metafile's records onto `hdc`, its frame mapped onto `rect`:
// one to one on the reference's own device with the page rectangle, scaled
// on another. Records that name no live object are skipped.
PLATFORM_API BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect);
PLATFORM_API BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The file's bytes (null buffer: the size needed).
PLATFORM_API UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer);
