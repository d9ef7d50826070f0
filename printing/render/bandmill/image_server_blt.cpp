// The stretch procedure of the built-in kinds: a stretch piece is bound to
// the image server (proxies), doubled (resolution-synthesis pieces), fetched
// (proxies), scaled or split into planes, and handed to the blit as a view.
// The cached object itself is never rewritten, so it reads the same however
// often it is drawn.
#include <memory>
#include <new>

#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/piece_doubling.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/stretch_image.h"

namespace bandmill {
namespace {

// Fetches a proxy's visible part into memory of the system, which `picture`
// then owns; the view then describes the delivered rows.
std::uint16_t FetchProxy(RenderContext* c, StretchView* v, std::unique_ptr<std::uint8_t[]>* picture) {
  const std::uintptr_t image = OpenServerImage(*c->imageServer, v->bitmap.pixels);
  if (image == 0) return kPieceNotDelivered;
  BitmapView& b = v->bitmap;
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(Width(v->c)) * b.bitsPerPixel + 7) / 8;
  const std::uint32_t aligned = (rowBytes + 3) / 4 * 4;
  const std::uint64_t expected = static_cast<std::uint64_t>(aligned) * Height(v->c);
  if (aligned > 0xFFFF || expected + 32 > 0xFFFFFFFFu) {
    c->imageServer->closeImage(image);
    return kPieceNoMemory;
  }
  picture->reset(new (std::nothrow) std::uint8_t[expected + 32]());
  if (*picture == nullptr) {
    c->imageServer->closeImage(image);
    return kPieceNoMemory;
  }
  b.rowBytes = static_cast<std::uint16_t>(aligned);
  if (FetchSubImage(*c->imageServer, image, picture->get(), *v, static_cast<std::uint32_t>(expected)) == 0) {
    return kPieceNotDelivered;
  }
  b.pixels = picture->get();
  // The blit reads no more than was delivered.
  if (b.rows > Height(v->c)) b.rows = static_cast<std::uint16_t>(Height(v->c));
  const std::uint32_t fits = 8u * aligned / b.bitsPerPixel;
  if (b.bitOffset + b.width > fits) b.width = static_cast<std::uint16_t>(fits > b.bitOffset ? fits - b.bitOffset : 0);
  v->available = static_cast<std::uint32_t>(expected);
  return b.width == 0 ? kPieceNotDelivered : 0;
}

}  // namespace

std::uint16_t ImageServerBlt(RenderContext* c) {
  StretchView v;
  if (!ReadStretchView(c->imageRef, &v) || c->imageServer == nullptr) return kListFailed;
  if (v.IsProxy() && c->imageServer->library == 0) {
    // A failed binding is tried again at the next proxy.
    const std::int16_t r = LoadImageServer(c->imageServer);
    if (r != 0) return static_cast<std::uint16_t>(r);
  }
  HostBlock doubled;
  if (v.synthesis != 0) {
    // Only plain 24-bit rows are prepared for synthesis.
    if (v.IsProxy()) return kListFailed;
    const std::uint16_t r = DoublePiece(c, &v, &doubled);
    if (r != 0) return r;
  }
  std::unique_ptr<std::uint8_t[]> picture;
  if (v.IsProxy()) {
    const std::uint16_t r = FetchProxy(c, &v, &picture);
    if (r != 0) return r;
  }
  const bool sameSize = Width(v.a) == Width(v.b) && Height(v.a) == Height(v.b);
  const bool deep = v.bitmap.bitsPerPixel == 24;
  HostBlock work;
  if (deep || !sameSize) {
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(ScaledRowBytes(v.bitmap.bitsPerPixel, Width(v.d))) * Height(v.d) + 3;
    if (bytes > 0xFFFFFFFFu || work.Take(c->memory, static_cast<std::uint32_t>(bytes)) == nullptr) {
      return kPieceNoMemory;
    }
  }
  std::uint16_t r = 0;
  if (sameSize) {
    if (deep) r = SplitRgbRows(c, &v, work.data());
  } else if (Width(v.b) < Width(v.a)) {
    r = ReduceImage(c, &v, work.data());
  } else {
    r = EnlargeImage(c, &v, work.data());
  }
  if (r != 0) return r;
  c->sourceView = &v.bitmap;
  r = c->bitBlt(c);
  c->sourceView = nullptr;
  return r;
}

}  // namespace bandmill
