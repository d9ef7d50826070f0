// X_JPG_DECODE: a baseline or progressive JFIF stream to rows through
// libjpeg: grey streams to 8-bit rows, colour streams to JFIF YCbCr rows
// (as the encoder takes them). The traits come from the frame header, found
// by walking the stream's marker segments; a damaged stream keeps the rows
// decoded and reports damaged input. Parameter 5 of 1 also takes the
// device's compact stream (SOI then a short APP1 header), which becomes the
// JFIF stream it stands for before libjpeg reads it.
#include <csetjmp>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/imageproc/jpeg_compact.h"
#include "platform/imageproc/pixel_stages.h"

// libjpeg after our own headers: it defines TRUE and FALSE as macros.
#include <jpeglib.h>
// jerror.h after jpeglib.h, which it needs.
#include <jerror.h>

namespace imageproc {
namespace {

constexpr LONG kMaxWidth = 20000;

struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  bool damaged;  // libjpeg went on past a cut or corrupt stretch of data
};
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }
void OnJpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC || code == JWRN_HUFF_BAD_CODE ||
      code == JWRN_EXTRANEOUS_DATA)
    reinterpret_cast<ErrorTrap*>(info->err)->damaged = true;
}

bool IsFrameMarker(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

class JpegDecode : public ImageDecoder {
 public:
  explicit JpegDecode(const IpStep& step) : compact_(step.params[5] == 1) {}

 protected:
  bool ParseHeader(const std::vector<std::uint8_t>& image, IpTraits* out) override {
    if (compact_) {
      if (image.size() < 4) return false;
      if (StartsAsCompactJpeg(image.data(), image.size())) return ParseCompact(image, out);
    }
    if (image.size() < 2) return false;
    if (image[0] != 0xFF || image[1] != 0xD8) {
      Fail(kIpEventDataError);
      return true;
    }
    std::size_t at = 2;
    while (at + 4 <= image.size()) {
      if (image[at] != 0xFF) {
        Fail(kIpEventDataError);
        return true;
      }
      std::uint8_t marker = image[at + 1];
      if (marker == 0xFF) {  // fill byte
        ++at;
        continue;
      }
      std::size_t length = lumaro::LoadBE16(&image[at + 2]);
      if (length < 2) {
        Fail(kIpEventDataError);
        return true;
      }
      if (IsFrameMarker(marker)) {
        if (at + 2 + length > image.size()) return false;
        const std::uint8_t* f = &image[at + 4];
        LONG rows = lumaro::LoadBE16(f + 1), width = lumaro::LoadBE16(f + 3), components = length >= 8 ? f[5] : 0;
        if (length < 8 || f[0] != 8 || rows <= 0 || rows > kMaxRows || width <= 0 || width > kMaxWidth ||
            (components != 1 && components != 3)) {
          Fail(kIpEventDataError);
          return true;
        }
        *out = IpTraits{width, components == 3 ? 24 : 8, components, 0, 0, rows, -1, 1};
        ApplyResolution(out, 0, 0);
        return true;
      }
      at += 2 + length;
    }
    return false;
  }

  void Decode(const std::vector<std::uint8_t>& image) override {
    if (is_compact_) return DecodeJfif(CompactToJfif(image, header_));
    DecodeJfif(image);
  }

 private:
  bool ParseCompact(const std::vector<std::uint8_t>& image, IpTraits* out) {
    switch (ParseCompactJpeg(image.data(), image.size(), &header_)) {
      case CompactParse::kIncomplete:
        return false;
      case CompactParse::kBad:
        Fail(kIpEventDataError);
        return true;
      case CompactParse::kOk:
        break;
    }
    if (header_.width > kMaxWidth) {
      Fail(kIpEventDataError);
      return true;
    }
    is_compact_ = true;
    *out = IpTraits{header_.width, header_.components == 3 ? 24 : 8, header_.components, 0, 0, header_.rows, -1, 1};
    ApplyResolution(out, header_.x_dpi, header_.y_dpi);
    return true;
  }

  void DecodeJfif(const std::vector<std::uint8_t>& image) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = OnJpegError;
    trap.manager.emit_message = OnJpegMessage;
    std::vector<std::uint8_t> row;
    if (setjmp(trap.jump)) {
      jpeg_destroy_decompress(&info);
      return Fail(kIpEventDataError);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, image.data(), static_cast<unsigned long>(image.size()));
    jpeg_read_header(&info, TRUE);
    // The frame the header walk found is the one decoded.
    if (static_cast<LONG>(info.image_width) != out_.pixels || static_cast<LONG>(info.image_height) != out_.rows ||
        info.num_components != out_.components) {
      jpeg_destroy_decompress(&info);
      return Fail(kIpEventDataError);
    }
    info.out_color_space = out_.components == 3 ? JCS_YCbCr : JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    row.resize(RowBytes(out_));
    while (info.output_scanline < info.output_height) {
      JSAMPROW p = row.data();
      jpeg_read_scanlines(&info, &p, 1);
      Emit(row.data(), row.size());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (trap.damaged) Fail(kIpEventDataError);  // the rows made up for the damage are kept
  }

  bool compact_;
  bool is_compact_ = false;
  CompactJpegHeader header_;
};

}  // namespace

std::unique_ptr<Stage> MakeJpegDecode(const IpStep& step) { return std::make_unique<JpegDecode>(step); }

}  // namespace imageproc
