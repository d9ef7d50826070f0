#include "platform/kernel/dialog_template.h"

#include "platform/base/byte_order.h"

namespace lumaro {
namespace {

void PutText(ByteWriter& w, const std::string& s) {
  std::size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
  w.LE16(static_cast<std::uint16_t>(n));
  w.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), n));
}

std::string GetText(ByteReader& r) {
  auto b = r.Bytes(r.LE16());
  return std::string(b.begin(), b.end());
}

template <typename T>
void PutPlace(ByteWriter& w, const T& t) {
  w.LE32(t.style);
  w.LE32(t.ex_style);
  for (std::int16_t v : {t.x, t.y, t.cx, t.cy}) w.LE16(static_cast<std::uint16_t>(v));
}

template <typename T>
void GetPlace(ByteReader& r, T& t) {
  t.style = r.LE32();
  t.ex_style = r.LE32();
  t.x = static_cast<std::int16_t>(r.LE16());
  t.y = static_cast<std::int16_t>(r.LE16());
  t.cx = static_cast<std::int16_t>(r.LE16());
  t.cy = static_cast<std::int16_t>(r.LE16());
}

}  // namespace

std::vector<std::uint8_t> WriteDialogTemplate(const DialogTemplate& d) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  PutPlace(w, d);
  PutText(w, d.caption);
  w.LE16(d.point_size);
  w.LE16(d.weight);
  PutText(w, d.face);
  w.LE16(static_cast<std::uint16_t>(d.items.size()));
  for (const auto& item : d.items) {
    PutPlace(w, item);
    w.LE16(item.id);
    PutText(w, item.class_name);
    PutText(w, item.text);
  }
  if (!d.class_name.empty()) PutText(w, d.class_name);
  return out;
}

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  DialogTemplate d;
  GetPlace(r, d);
  d.caption = GetText(r);
  d.point_size = r.LE16();
  d.weight = r.LE16();
  d.face = GetText(r);
  unsigned count = r.LE16();
  for (unsigned i = 0; i < count && r.ok(); ++i) {
    DialogItemTemplate item;
    GetPlace(r, item);
    item.id = r.LE16();
    item.class_name = GetText(r);
    item.text = GetText(r);
    d.items.push_back(std::move(item));
  }
  if (r.ok() && r.remaining() != 0) {
    d.class_name = GetText(r);
    // An empty class name is never written: bytes that hold one are not a
    // template this layer made.
    if (d.class_name.empty()) return std::nullopt;
  }
  if (!r.ok() || r.remaining() != 0) return std::nullopt;
  return d;
}

}  // namespace lumaro
