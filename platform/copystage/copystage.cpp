// The colour copy pipe: one page at a time per thread, the copy's rows at
// the device's 300 dots per inch.
#include "platform/copystage/copystage.h"

#include "platform/copystage/pcl_stream.h"

namespace {

constexpr LONG kCopyDpi = 300;

struct Pipe {
  LONG pixels = 0;  // 0: no page open
  bool method_set = false;
};
thread_local Pipe pipe;

}  // namespace

extern "C" {

LONG iInitColorCopyPipe(LONG pixels, LONG rows, LONG, LONG, LONG, LONG, BYTE* out, LONG space) {
  if (pixels <= 0) return -1;
  LONG n = pclstream::PutPageStart(out, space, pixels, rows, kCopyDpi);
  if (n < 0) return -1;
  pipe = Pipe{pixels, false};
  return n;
}

LONG iFeedColorCopyPipe(const BYTE* row, BYTE* out, LONG space) {
  if (pipe.pixels == 0 || !row) return -1;
  return pclstream::PutRow(out, space, row, static_cast<std::size_t>(pipe.pixels) * 3, pipe.method_set);
}

LONG iEndColorCopyPipe(BYTE* out, LONG space) {
  if (pipe.pixels == 0) return -1;
  LONG n = pclstream::PutPageEnd(out, space);
  if (n >= 0) pipe = Pipe{};
  return n;
}

LONG iStartPJL(BYTE* out, LONG space, LONG pen) { return pclstream::PutJobStart(out, space, pen); }

LONG iEndPJL(BYTE* out, LONG space, LONG) { return pclstream::PutJobEnd(out, space); }

}  // extern "C"
