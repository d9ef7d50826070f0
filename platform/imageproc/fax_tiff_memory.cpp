// libtiff's client calls on a file image in memory.
#include "platform/imageproc/fax_tiff_memory.h"

#include <algorithm>
#include <cstring>

namespace imageproc {
namespace {

// Copies from the cursor and moves it on. Near the end the count is cut to what is left. The check
// for the end comes first because a seek may leave the cursor past it, where the subtraction would
// wrap.
tsize_t MemRead(thandle_t h, tdata_t buf, tsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  if (f->at >= f->bytes.size()) return 0;
  tsize_t n = std::min<tsize_t>(size, static_cast<tsize_t>(f->bytes.size() - f->at));
  std::memcpy(buf, f->bytes.data() + f->at, static_cast<std::size_t>(n));
  f->at += static_cast<toff_t>(n);
  return n;
}
tsize_t MemWrite(thandle_t h, tdata_t buf, tsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  // Grows the image only when the write passes its end; resize fills a gap left by an earlier seek
  // with zeros.
  if (f->at + static_cast<toff_t>(size) > f->bytes.size()) f->bytes.resize(f->at + static_cast<toff_t>(size));
  std::memcpy(f->bytes.data() + f->at, buf, static_cast<std::size_t>(size));
  f->at += static_cast<toff_t>(size);
  return size;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  toff_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? f->bytes.size() : 0;
  f->at = base + off;
  return f->at;
}
// The bytes belong to the caller's MemoryFile and stay there after libtiff closes.
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes.size(); }
// 0 tells libtiff there is no mapping, so it reads through MemRead.
int MemMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void MemUnmap(thandle_t, tdata_t, toff_t) {}

}  // namespace

TIFF* OpenMemory(MemoryFile* f, const char* mode, TIFFOpenOptions* options) {
  return TIFFClientOpenExt("page", mode, f, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap, options);
}

}  // namespace imageproc
