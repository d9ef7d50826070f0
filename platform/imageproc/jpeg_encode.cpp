// X_JPG_ENCODE: rows to a baseline JFIF stream through libjpeg. Grey rows
// make a one-component stream; colour rows are JFIF YCbCr already (the colour
// space step makes them so) and are stored as they come. The rows of a page
// are kept until its end, since a JFIF header holds the height.
//
// Parameters: 0 holds the quality in its low byte (1 to 100; 0 means 75) and
// the chroma subsampling in its second byte (0 none, otherwise 2 by 2);
// 5 is 1 for the device's own compact stream, which this processor does not
// write (the step is refused).
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

// libjpeg after our own headers: it defines TRUE and FALSE as macros.
#include "platform/imageproc/pixel_stages.h"

#include <jpeglib.h>

namespace imageproc {
namespace {

struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }
void OnJpegMessage(j_common_ptr, int) {}

class JpegEncode : public ImageEncoder {
 public:
  explicit JpegEncode(const IpStep& step)
      : quality_(static_cast<int>(step.params[0] & 0xFF)),
        subsample_(((step.params[0] >> 8) & 0xFF) != 0),
        compact_(step.params[5] == 1) {
    if (quality_ == 0) quality_ = 75;
    if (quality_ > 100) quality_ = 100;
  }
  bool Configure(const IpTraits& in, IpTraits* out) override {
    if (compact_ || (in.bits != 8 && in.bits != 24)) return false;
    out->pixels = 0;  // a file image, not rows
    out->bits = 8;
    out->components = 1;
    return true;
  }

 private:
  bool Encode(std::vector<std::uint8_t>* stream) override {
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = OnJpegError;
    trap.manager.emit_message = OnJpegMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(trap.jump)) {
      jpeg_destroy_compress(&info);
      std::free(buffer);
      return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(in_.pixels);
    info.image_height = static_cast<JDIMENSION>(row_count_);
    bool colour = in_.bits == 24;
    info.input_components = colour ? 3 : 1;
    info.in_color_space = colour ? JCS_YCbCr : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality_, TRUE);
    if (colour) {
      info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = subsample_ ? 2 : 1;
      for (int c = 1; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
    info.density_unit = 1;
    info.X_density = static_cast<UINT16>(in_.x_resolution >> 16);
    info.Y_density = static_cast<UINT16>(in_.y_resolution >> 16);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      JSAMPROW row = rows_.data() + static_cast<std::size_t>(info.next_scanline) * in_row_bytes_;
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    stream->assign(buffer, buffer + size);
    std::free(buffer);
    return true;
  }

  int quality_;
  bool subsample_;
  bool compact_;
};

}  // namespace

std::unique_ptr<Stage> MakeJpegEncode(const IpStep& step) { return std::make_unique<JpegEncode>(step); }

}  // namespace imageproc
