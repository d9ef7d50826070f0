// X_JPG_ENCODE: rows to a baseline JFIF stream through libjpeg. Grey rows
// make a one-component stream; colour rows are JFIF YCbCr already (the colour
// space step makes them so) and are stored as they come. The rows of a page
// are kept until its end, since a JFIF header holds the height.
//
// Parameters: 0 holds the quality in its low byte (1 to 100; 0 means 75) and
// the chroma subsampling in its second byte (0 none, otherwise 2 by 2);
// 5 is 1 for the device's own compact stream: the same coding with the
// tables the compact header implies, written as SOI, that header, the
// entropy-coded data and EOI.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

// libjpeg after our own headers: it defines TRUE and FALSE as macros.
#include "platform/imageproc/jpeg_compact.h"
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
  bool Configure(const IpTraits& in, IpTraits*) override {
    if (in.bits != 8 && in.bits != 24) return false;
    if (compact_ && (in.pixels > 0xFFFF || in.x_resolution >> 16 > 0xFFFF || in.y_resolution >> 16 > 0xFFFF)) return false;
    // The output is a file image, not rows; its traits keep the coded
    // page's geometry (width, rows, depth), which a caller puts into its
    // page record.
    return true;
  }

 private:
  bool Encode(std::vector<std::uint8_t>* stream) override {
    if (compact_ && row_count_ > 0xFFFF) return false;  // the compact header's 16-bit row count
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
    if (compact_) UseCompactTables(&info);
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
    bool written = compact_ ? CompactStream(buffer, size, stream) : (stream->assign(buffer, buffer + size), true);
    std::free(buffer);
    return written;
  }

  // The compact header's tables: quantisation from its Q, component ids 0,
  // 1, 2; libjpeg's defaults already give the typical Huffman tables, no
  // optimisation and no restart interval.
  void UseCompactTables(jpeg_compress_struct* info) {
    compact_header_ = CompactJpegHeader{};
    compact_header_.rows = static_cast<std::uint16_t>(row_count_);
    compact_header_.width = static_cast<std::uint16_t>(in_.pixels);
    compact_header_.x_dpi = static_cast<std::uint16_t>(in_.x_resolution >> 16);
    compact_header_.y_dpi = static_cast<std::uint16_t>(in_.y_resolution >> 16);
    compact_header_.quality = CompactQualityFactor(quality_);
    compact_header_.components = static_cast<std::uint8_t>(info->num_components);
    unsigned int tables[2][64];
    CompactQuantTables(compact_header_, tables);
    for (int t = 0; t < 2; ++t) jpeg_add_quant_table(info, t, tables[t], 100, TRUE);
    for (int c = 0; c < info->num_components; ++c) {
      jpeg_component_info& comp = info->comp_info[c];
      comp.component_id = c;
      comp.quant_tbl_no = comp.dc_tbl_no = comp.ac_tbl_no = c == 0 ? 0 : 1;
      int shift = 12 - 4 * c;
      compact_header_.h_sampling = static_cast<std::uint16_t>(compact_header_.h_sampling | comp.h_samp_factor << shift);
      compact_header_.v_sampling = static_cast<std::uint16_t>(compact_header_.v_sampling | comp.v_samp_factor << shift);
    }
    info->optimize_coding = FALSE;
    info->restart_interval = 0;
    info->restart_in_rows = 0;
    info->write_JFIF_header = FALSE;
  }

  // Keeps libjpeg's entropy-coded data (after the scan header, before EOI)
  // behind the compact header.
  bool CompactStream(const unsigned char* jfif, unsigned long size, std::vector<std::uint8_t>* stream) const {
    std::size_t at = 2;
    while (at + 4 <= size && jfif[at] == 0xFF) {
      std::size_t length = static_cast<std::size_t>(jfif[at + 2] << 8 | jfif[at + 3]);
      bool scan = jfif[at + 1] == 0xDA;
      at += 2 + length;
      if (!scan) continue;
      if (at + 2 > size) return false;
      *stream = CompactHeaderBytes(compact_header_);
      stream->insert(stream->end(), jfif + at, jfif + size - 2);
      stream->insert(stream->end(), {0xFF, 0xD9});
      return true;
    }
    return false;
  }

  int quality_;
  bool subsample_;
  bool compact_;
  CompactJpegHeader compact_header_;
};

}  // namespace

std::unique_ptr<Stage> MakeJpegEncode(const IpStep& step) { return std::make_unique<JpegEncode>(step); }

}  // namespace imageproc
