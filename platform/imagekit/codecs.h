// The file formats' readers and writers, each over whole files in memory.
// Readers fill a KitFileInfo of the page asked for (page_total always) and
// load a page into a fresh record; they check every size, count and offset
// before allocating or indexing. Writers get a record already at a depth the
// format takes and the file as it stands (empty for page 1), and produce the
// whole new file.
#pragma once

#include "platform/imagekit/file_access.h"
#include "platform/imagekit/imagekit.h"

namespace lumaro::kit {

// The kit format of a file by its first bytes: 1, 2, 3, 6, 10, 80 (FlashPix),
// 57 (PhotoCD), or 0 when unknown.
int DetectFormat(const Bytes& file);

int BmpInfo(const Bytes& file, KitFileInfo* info);
int BmpLoad(const Bytes& file, KitBitmap* out);
// A packed DIB: header, masks, colour table, pixels, no file header.
int DibLoad(const std::uint8_t* dib, size_t size, KitBitmap* out);
int BmpSave(const KitBitmap* b, Bytes& out);

int PcxInfo(const Bytes& file, int page, KitFileInfo* info);
int PcxLoad(const Bytes& file, int page, KitBitmap* out);
// dcx: start a DCX (page 1) or add to `existing` (page > 1).
int PcxSave(const KitBitmap* b, int page, bool dcx, const Bytes& existing, Bytes& out);
bool IsDcx(const Bytes& file);

int TiffInfo(const Bytes& file, int page, KitFileInfo* info);
int TiffLoad(const Bytes& file, int page, KitBitmap* out);
int TiffSave(const KitBitmap* b, int page, bool group4, const Bytes& existing, Bytes& out);

int JpegInfo(const Bytes& file, KitFileInfo* info);
int JpegLoad(const Bytes& file, KitBitmap* out);
int JpegSave(const KitBitmap* b, int quality, Bytes& out);

int GifInfo(const Bytes& file, int page, KitFileInfo* info);
int GifLoad(const Bytes& file, int page, KitBitmap* out);
int GifSave(const KitBitmap* b, Bytes& out);

}  // namespace lumaro::kit
