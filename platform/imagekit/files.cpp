// File information, loading and saving: the format by a file's first bytes,
// the page of the process-wide options, depth changes on the way in and out.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/imagekit/codecs.h"
#include "platform/imagekit/colour.h"
#include "platform/imagekit/options.h"
#include "platform/imagekit/record.h"

using namespace lumaro::kit;

namespace {

// Describes, loads and saves image files, with the codec chosen by the file's content on the way
// in and by the caller's format on the way out. Loading decodes into a private record, changes its
// depth if asked and then replaces the caller's record. Saving runs StoredDepth, Prepare, Encode
// and WriteWholeFile: a depth the format takes, a converted copy if needed, the bytes in memory,
// then the disk. The page comes from the process-wide LoadPage and SavePage options, so these have
// to be set before the call.
bool EndsWithDcx(const char* name) {
  std::string n(name);
  if (n.size() < 4) return false;
  std::string tail = n.substr(n.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".dcx";
}

bool IsFlashPix(int format) { return format >= kKitFormatFlashPixFirst && format <= kKitFormatFlashPixLast; }

// The depth a format stores a record of `depth` at, when asked for `asked` (0: its own).
int StoredDepth(int format, int depth, int asked, bool grey) {
  int d = asked != 0 ? asked : depth;
  switch (format) {
    case kKitFormatGif: return 8;
    case kKitFormatTiffG4: return 1;
    // Grey is stored when 8 is asked for, or when nothing is asked and the record is grey; a
    // request for 4 or 16 still gives 24.
    case kKitFormatJpeg: return asked == 8 || (asked == 0 && grey) ? 8 : 24;
    case kKitFormatPcx:
    case kKitFormatTiff: return d == 16 || d == 32 ? 24 : d;
    default: return d;
  }
}

// A copy of the record at `bpp`: deeper promotes, shallower converts with an
// optimised palette and error diffusion.
int Prepare(const KitBitmap* b, int format, int bpp, KitBitmap* made, const KitBitmap** use) {
  *use = b;
  // An 8-bit record with the full 256-step ramp is used as it is; other palettes go through ToGrey
  // first, so indices are not taken for levels.
  if (format == kKitFormatJpeg && bpp == 8) {
    if (b->bits_per_pixel == 8 && b->colors == 256 && IsGreyRamp(b->palette, 256)) return kKitSuccess;
    int rc = ToGrey(b, made);
    *use = made;
    return rc;
  }
  // The source itself is encoded here and made stays as it was initialised.
  if (bpp == b->bits_per_pixel) return kKitSuccess;
  std::uint32_t flags = bpp < b->bits_per_pixel ? (kKitPaletteOptimised | kKitDitherDiffusion) : kKitPaletteFixed;
  int rc = ConvertDepth(b, bpp, flags, nullptr, 0, made);
  *use = made;
  return rc;
}

// `existing` holds the present file's bytes when a later page is saved, and is empty otherwise.
// Formats without pages refuse a page above 1.
int Encode(const char* name, const KitBitmap* b, int format, int quality_factor, int page, const Bytes& existing,
           Bytes& out) {
  switch (format) {
    case kKitFormatBmp: return page > 1 ? kKitNotForFormat : BmpSave(b, out);
    case kKitFormatGif: return page > 1 ? kKitNotForFormat : GifSave(b, out);
    case kKitFormatJpeg: {
      if (page > 1) return kKitNotForFormat;
      // The factor counts loss, the codec counts quality: 0 stands for 25 and gives 75, while 100
      // would give 0 and is raised to 1.
      int factor = quality_factor == 0 ? 25 : quality_factor;
      return JpegSave(b, std::clamp(100 - factor, 1, 100), out);
    }
    case kKitFormatTiff:
    case kKitFormatTiffG4: return TiffSave(b, page, format == kKitFormatTiffG4, existing, out);
    case kKitFormatPcx: {
      // A later page needs the DCX container, so a plain PCX already there is refused. With no
      // file there, a DCX is begun whatever the name ends in.
      if (page > 1 && !existing.empty() && !IsDcx(existing)) return kKitNotForFormat;
      bool dcx = page > 1 || EndsWithDcx(name);
      return PcxSave(b, page, dcx, existing, out);
    }
    default: return kKitFormatUnknown;
  }
}

}  // namespace

extern "C" {

int KitGetFileInfo(const char* name, KitFileInfo* info) {
  return Guarded([&] {
    // The caller must set the size field beforehand; a structure of another size is refused before
    // it is written to.
    if (info == nullptr || info->size != sizeof(KitFileInfo)) return kKitBadArgument;
    Bytes file;
    int rc = ReadWholeFile(name, file);
    if (rc != kKitSuccess) return rc;
    int page = LoadPage();
    KitFileInfo got;
    KitInitFileInfo(&got);
    got.resolutions = 1;
    got.file_size = static_cast<long>(file.size());
    switch (DetectFormat(file)) {
      case kKitFormatBmp: rc = BmpInfo(file, &got); break;
      case kKitFormatPcx: rc = PcxInfo(file, page, &got); break;
      case kKitFormatTiff: rc = TiffInfo(file, page, &got); break;
      case kKitFormatJpeg: rc = JpegInfo(file, &got); break;
      case kKitFormatGif: rc = GifInfo(file, page, &got); break;
      default: return kKitFormatNotRead;
    }
    // Filled in a local first, so a failed read leaves the caller's structure unchanged.
    if (rc == kKitSuccess) *info = got;
    return rc;
  });
}

int KitLoadFile(const char* name, KitBitmap* bitmap, int bits_per_pixel) {
  return Guarded([&] {
    if (!ValidRecord(bitmap) || (bits_per_pixel != 0 && !DepthTaken(bits_per_pixel))) return kKitBadArgument;
    Bytes file;
    int rc = ReadWholeFile(name, file);
    if (rc != kKitSuccess) return rc;
    int page = LoadPage();
    KitBitmap loaded;
    KitInitBitmap(&loaded);
    switch (DetectFormat(file)) {
      case kKitFormatBmp: rc = BmpLoad(file, &loaded); break;
      case kKitFormatPcx: rc = PcxLoad(file, page, &loaded); break;
      case kKitFormatTiff: rc = TiffLoad(file, page, &loaded); break;
      case kKitFormatJpeg: rc = JpegLoad(file, &loaded); break;
      case kKitFormatGif: rc = GifLoad(file, page, &loaded); break;
      default: return kKitFormatNotRead;
    }
    if (rc != kKitSuccess) return rc;
    if (bits_per_pixel != 0 && loaded.allocated && bits_per_pixel != loaded.bits_per_pixel) {
      KitBitmap converted;
      // Going down in depth needs a new palette and dithering; going up loses nothing, so no flags
      // are passed.
      std::uint32_t flags = bits_per_pixel < loaded.bits_per_pixel ? (kKitPaletteOptimised | kKitDitherDiffusion) : 0;
      rc = ConvertDepth(&loaded, bits_per_pixel, flags, nullptr, 0, &converted);
      KitFreeBitmap(&loaded);
      if (rc != kKitSuccess) return rc;
      loaded = converted;
    }
    // The old record is freed only now that loading and conversion have succeeded, so a failure
    // leaves the caller's image intact. The plain copy hands over ownership of the pixels.
    KitFreeBitmap(bitmap);
    *bitmap = loaded;
    return kKitSuccess;
  });
}

int KitSaveFile(const char* name, const KitBitmap* bitmap, int format, int bits_per_pixel, int quality_factor) {
  return Guarded([&] {
    if (!ValidRecord(bitmap) || (bits_per_pixel != 0 && !DepthTaken(bits_per_pixel))) return kKitBadArgument;
    // Known formats that cannot be saved answer differently from unknown numbers, so this test
    // comes first.
    if (IsFlashPix(format) || format == kKitFormatPhotoCd) return kKitNotForFormat;
    if (format != kKitFormatBmp && format != kKitFormatGif && format != kKitFormatJpeg && format != kKitFormatTiff &&
        format != kKitFormatTiffG4 && format != kKitFormatPcx)
      return kKitFormatUnknown;
    // A zero width or height is reported as an image without pixels, other records without pixels
    // as a bad argument.
    if (!HasPixels(bitmap)) return bitmap->width == 0 || bitmap->height == 0 ? kKitNoPixels : kKitBadArgument;
    int rc = CheckFileName(name);
    if (rc != kKitSuccess) return rc;
    int page = SavePage();
    int depth = StoredDepth(format, bitmap->bits_per_pixel, bits_per_pixel, IsGrey(bitmap));
    KitBitmap made;
    KitInitBitmap(&made);
    const KitBitmap* use = nullptr;
    rc = Prepare(bitmap, format, depth, &made, &use);
    if (rc != kKitSuccess) return rc;
    Bytes existing;
    // Page 1 replaces the file, so its old content is read only for later pages.
    if (page > 1 && FileExists(name)) {
      rc = ReadWholeFile(name, existing);
      if (rc != kKitSuccess) {
        KitFreeBitmap(&made);
        return rc;
      }
    }
    Bytes out;
    rc = Encode(name, use, format, quality_factor, page, existing, out);
    // `use` may point at made, so it can be freed only once Encode has finished.
    KitFreeBitmap(&made);
    if (rc != kKitSuccess) return rc;
    // The target is opened only after encoding has succeeded, so a codec error leaves the old file
    // as it was.
    return WriteWholeFile(name, out);
  });
}

}  // extern "C"
