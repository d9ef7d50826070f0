// X_FAX_ENCODE: bi-level rows to a raw T.4 or T.6 stream through libtiff's
// coders, run on an in-memory TIFF: the page's rows are written as one strip
// and the strip's coded bytes are handed on. Parameter 0 is the coding: 0 MH
// (T.4 one-dimensional, an EOL before each row), 1 MR (T.4 two-dimensional,
// K of 2 below 150 dpi and 4 above), 2 MMR (T.6). Bit order: first pixel in
// the high bit.
#include <vector>

#include "platform/imageproc/fax_tiff_memory.h"
#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

class FaxEncode : public ImageEncoder {
 public:
  explicit FaxEncode(DWORD coding) : coding_(coding) {}
  bool Configure(const IpTraits& in, IpTraits* out) override {
    if (in.bits != 1 || coding_ > 2) return false;
    // The output traits keep the coded image's geometry, which a caller
    // puts into its page record.
    out->bits = 1;
    return true;
  }

 private:
  bool Encode(std::vector<std::uint8_t>* coded) override {
    MemoryFile file;
    TIFF* tif = OpenMemory(&file, "w");
    if (!tif) return false;
    float resolution = static_cast<float>(in_.y_resolution) / 65536.0f;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(in_.pixels));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(row_count_));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(row_count_));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, resolution > 0 ? resolution : 200.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, resolution > 0 ? resolution : 200.0f);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (coding_ == 2) {
      TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    } else {
      TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
      TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, coding_ == 1 ? GROUP3OPT_2DENCODING : 0);
    }
    bool ok = true;
    for (LONG y = 0; y < row_count_ && ok; ++y) {
      ok = TIFFWriteScanline(tif, rows_.data() + static_cast<std::size_t>(y) * in_row_bytes_,
                             static_cast<uint32_t>(y), 0) == 1;
    }
    TIFFClose(tif);
    if (!ok) return false;
    file.at = 0;
    tif = OpenMemory(&file, "r");
    if (!tif) return false;
    toff_t* counts = nullptr;
    if (TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts) && counts) {
      coded->resize(static_cast<std::size_t>(counts[0]));
      ok = TIFFReadRawStrip(tif, 0, coded->data(), static_cast<tmsize_t>(coded->size())) ==
           static_cast<tmsize_t>(coded->size());
    } else {
      ok = false;
    }
    TIFFClose(tif);
    return ok;
  }

  DWORD coding_;
};

}  // namespace

std::unique_ptr<Stage> MakeFaxEncode(const IpStep& step) { return std::make_unique<FaxEncode>(step.params[0]); }

}  // namespace imageproc
