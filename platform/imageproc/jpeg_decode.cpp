// X_JPG_DECODE: a baseline or progressive JFIF stream to rows through
// libjpeg: grey streams to 8-bit rows, colour streams to JFIF YCbCr rows
// (as the encoder takes them). The traits come from the frame header, found
// by walking the stream's marker segments; a damaged stream keeps the rows
// decoded and reports damaged input. Parameter 5 of 1 asks for the device's
// compact stream, which this processor does not read (the step is refused).
#include <csetjmp>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/imageproc/pixel_stages.h"

// libjpeg after our own headers: it defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace imageproc {
namespace {

constexpr LONG kMaxWidth = 20000;
constexpr LONG kMaxRows = 65535;

struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }
void OnJpegMessage(j_common_ptr, int) {}

bool IsFrameMarker(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

class JpegDecode : public ImageDecoder {
 public:
  explicit JpegDecode(const IpStep& step) : compact_(step.params[5] == 1) {}

 protected:
  bool ParseHeader(const std::vector<std::uint8_t>& image, IpTraits* out) override {
    if (compact_) {
      Fail(kIpEventFatal);
      return true;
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
  }

 private:
  bool compact_;
};

}  // namespace

std::unique_ptr<Stage> MakeJpegDecode(const IpStep& step) { return std::make_unique<JpegDecode>(step); }

}  // namespace imageproc
