// X_FAX_DECODE: a raw T.4 or T.6 stream to bi-level rows through libtiff's
// decoders, run on an in-memory TIFF whose one strip is the stream.
// Parameter 0 is the coding: 0 MH, 1 MR, 2 MMR; first pixel in the high bit,
// 1 for black. The input traits give the width and the resolutions; the
// stream itself gives the page length: decoding stops at a T.4 stream's RTC
// and at the first row the decoder cannot finish (the end of the stream, a
// T.6 stream's EOFB), so a page damaged halfway keeps the rows before the
// damage.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/imageproc/fax_tiff_memory.h"
#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

// More rows than any page holds: the strip is read until it ends.
constexpr std::uint32_t kOpenLength = 1u << 20;
constexpr std::size_t kRunBytes = 32768;

// The rows of a T.4 stream that ends in an RTC (six EOLs in a row): the
// EOLs before the RTC's first, each opening a row. A 2D stream's EOLs carry
// a tag bit. -1 when the stream has no RTC. libtiff decodes a 2D stream's
// RTC as rows of its own, without complaint.
long RowsBeforeRtc(const std::vector<std::uint8_t>& stream, bool two_dimensional) {
  std::size_t bits = stream.size() * 8, zeros = 0, last_end = static_cast<std::size_t>(-1);
  long eols = 0;
  for (std::size_t i = 0; i < bits; ++i) {
    if (!((stream[i / 8] >> (7 - i % 8)) & 1)) {
      ++zeros;
      continue;
    }
    if (zeros >= 11) {
      // An EOL that starts where the one before ended: the RTC.
      if (i - zeros == last_end) return eols - 1;
      ++eols;
      if (two_dimensional) ++i;  // the tag bit
      last_end = i + 1;
    }
    zeros = 0;
  }
  return -1;
}

// libtiff's warnings and errors for one image: any of them ends the page.
int NoteTrouble(TIFF*, void* data, const char*, const char*, va_list) {
  *static_cast<bool*>(data) = true;
  return 1;
}

class FaxDecode : public Stage {
 public:
  explicit FaxDecode(DWORD coding) : coding_(coding) {}
  void Begin(const IpTraits& in) override {
    in_ = in;
    if (coding_ > 2 || !RowTraitsUsable(IpTraits{in.pixels, 1, 1, 0, 0, 0, 0, 0})) return Fail(kIpEventFatal);
    IpTraits out = in;
    out.bits = 1;
    out.components = 1;
    out.rows = -1;
    BeginNext(out);
  }
  void End() override {
    if (!failed() && !stream_.empty()) Decode();
    stream_.clear();
    EndNext();
  }

 protected:
  void Put(const std::uint8_t* bytes, std::size_t count, DWORD) override {
    if (failed()) return;
    if (stream_.size() + count > ImageDecoder::kMaxImageBytes) return Fail(kIpEventFatal);
    stream_.insert(stream_.end(), bytes, bytes + count);
  }

 private:
  bool WrapStream(MemoryFile* file) {
    TIFF* tif = OpenMemory(file, "w");
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(in_.pixels));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kOpenLength);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kOpenLength);
    if (coding_ == 2) {
      TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    } else {
      TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
      TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, coding_ == 1 ? GROUP3OPT_2DENCODING : 0);
    }
    bool ok = TIFFWriteRawStrip(tif, 0, stream_.data(), static_cast<tmsize_t>(stream_.size())) >= 0;
    TIFFClose(tif);
    return ok;
  }

  void Decode() {
    MemoryFile file;
    if (!WrapStream(&file)) return Fail(kIpEventFatal);
    file.at = 0;
    bool trouble = false;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return Fail(kIpEventFatal);
    TIFFOpenOptionsSetErrorHandlerExtR(options, NoteTrouble, &trouble);
    TIFFOpenOptionsSetWarningHandlerExtR(options, NoteTrouble, &trouble);
    TIFF* tif = OpenMemory(&file, "r", options);
    TIFFOpenOptionsFree(options);
    if (!tif) return Fail(kIpEventDataError);
    std::size_t row_bytes = static_cast<std::size_t>(TIFFScanlineSize(tif));
    // Rows go on in runs: one piece of output a row would cost more than
    // the decoding.
    std::size_t run_rows = std::max<std::size_t>(1, kRunBytes / std::max<std::size_t>(row_bytes, 1));
    std::vector<std::uint8_t> run(run_rows * row_bytes);
    std::size_t in_run = 0;
    LONG rows = 0;
    // An MH stream's RTC draws libtiff's warning already; MR's does not.
    long limit = coding_ == 1 ? RowsBeforeRtc(stream_, true) : -1;
    std::uint32_t length = limit >= 0 ? static_cast<std::uint32_t>(limit) : kOpenLength;
    for (std::uint32_t y = 0; y < length; ++y) {
      if (TIFFReadScanline(tif, run.data() + in_run * row_bytes, y, 0) < 0 || trouble) break;
      ++rows;
      if (++in_run == run_rows) {
        Emit(run.data(), run.size());
        in_run = 0;
      }
    }
    if (in_run) Emit(run.data(), in_run * row_bytes);
    TIFFClose(tif);
    if (rows == 0) Fail(kIpEventDataError);
  }

  DWORD coding_;
  std::vector<std::uint8_t> stream_;
};

}  // namespace

std::unique_ptr<Stage> MakeFaxDecode(const IpStep& step) { return std::make_unique<FaxDecode>(step.params[0]); }

}  // namespace imageproc
