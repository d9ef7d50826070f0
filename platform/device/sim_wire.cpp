#include "platform/device/sim_wire.h"


namespace lumaro::device {

std::vector<std::uint8_t> EncodeFrame(const Frame& frame) {
  std::vector<std::uint8_t> out;
  out.reserve(4 + kFrameHead + frame.payload.size());
  ByteWriter w(out);
  w.LE32(static_cast<std::uint32_t>(kFrameHead + frame.payload.size()));
  w.U8(static_cast<std::uint8_t>(frame.op));
  w.U8(0);
  w.LE16(0);
  w.LE32(frame.id);
  w.Bytes(frame.payload);
  return out;
}

std::vector<std::uint8_t> EncodeNotify(const NotifyFrame& notify) {
  std::vector<std::uint8_t> payload;
  ByteWriter w(payload);
  w.LE32(notify.window);
  w.LE32(notify.message);
  w.LE32(notify.lparam);
  w.U8(static_cast<std::uint8_t>(notify.what));
  w.LE32(notify.handle);
  return EncodeFrame({Op::kNotify, 0, std::move(payload)});
}

bool DecodeNotify(std::span<const std::uint8_t> payload, NotifyFrame& out) {
  ByteReader r(payload);
  out.window = r.LE32();
  out.message = r.LE32();
  out.lparam = r.LE32();
  std::uint8_t what = r.U8();
  out.handle = r.LE32();
  if (!r.ok() || what > static_cast<std::uint8_t>(Ended::kRegistration)) return false;
  out.what = static_cast<Ended>(what);
  return true;
}

void FrameReader::Feed(std::span<const std::uint8_t> bytes) {
  if (broken_) return;
  // Drop what earlier frames used before the buffer grows again.
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > 65536) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

bool FrameReader::Next(Frame& out) {
  if (broken_ || buffer_.size() - start_ < 4) return false;
  std::uint32_t length = LoadLE32(buffer_.data() + start_);
  if (length < kFrameHead || length > kMaxFrame) {
    broken_ = true;
    return false;
  }
  if (buffer_.size() - start_ - 4 < length) return false;
  const std::uint8_t* p = buffer_.data() + start_ + 4;
  out.op = static_cast<Op>(p[0]);
  out.id = LoadLE32(p + 4);
  out.payload.assign(p + kFrameHead, p + length);
  start_ += 4 + length;
  return true;
}

void PutBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
  ByteWriter w(out);
  w.LE32(static_cast<std::uint32_t>(bytes.size()));
  w.Bytes(bytes);
}

void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
  PutBytes(out, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::span<const std::uint8_t> TakeBytes(ByteReader& reader) { return reader.Bytes(reader.LE32()); }

std::string TakeText(ByteReader& reader) {
  auto bytes = TakeBytes(reader);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace lumaro::device
