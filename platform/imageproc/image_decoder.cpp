// Gathering a file image for a decoder, and its header's traits.
#include "platform/imageproc/stage.h"

namespace imageproc {

void ImageDecoder::Put(const std::uint8_t* bytes, std::size_t count, DWORD) {
  if (failed()) return;
  if (image_.size() + count > kMaxImageBytes) return Fail(kIpEventFatal);
  image_.insert(image_.end(), bytes, bytes + count);
  if (!header_) {
    IpTraits out{};
    header_ = ParseHeader(image_, &out);
    if (header_ && !failed()) BeginNext(out);
  }
}

void ImageDecoder::End() {
  if (!failed()) {
    if (!header_) Fail(kIpEventDataError);  // the image ended inside its header
    else Decode(image_);
  }
  image_.clear();
  EndNext();
}

void ImageDecoder::ApplyResolution(IpTraits* out, LONG x_dpi, LONG y_dpi) const {
  // An image without a resolution is taken at the fax's 200 dots per inch.
  out->x_resolution = in_.x_resolution ? in_.x_resolution : (x_dpi > 0 ? x_dpi : 200) << 16;
  out->y_resolution = in_.y_resolution ? in_.y_resolution : (y_dpi > 0 ? y_dpi : 200) << 16;
}

}  // namespace imageproc
