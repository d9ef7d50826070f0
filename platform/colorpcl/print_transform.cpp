// The transform that makes the colour print stream of a page: its rows of
// grey or colour (sRGB, or a colour fax's T.42 CIELAB made sRGB here), each
// put as a raster row of R, G, B, framed by the page's raster start and
// end; rows past the most the page may print are dropped.
#include <algorithm>
#include <new>
#include <vector>

#include "platform/colorpcl/module_parts.h"
#include "platform/copystage/pcl_stream.h"
#include "platform/imageproc/t42_lab.h"

namespace colorpcl {
namespace {

struct PrintState {
  std::size_t pixels = 0, in_row_bytes = 0;
  int components = 3;
  long dpi = 300;
  long max_rows = 0, rows_put = 0;
  bool started = false, method_set = false;
  bool t42_lab = false;  // the input is T.42 CIELAB
  BYTE last_in[3] = {}, last_rgb[3] = {};  // the last colour converted
  bool converted = false;
  std::vector<BYTE> row;      // the input row being gathered
  std::vector<BYTE> rgb;      // the row as R, G, B
  std::vector<BYTE> scratch;  // the bytes of one command
};

long Dpi(LONG resolution) { return resolution > 0 ? std::max<long>(1, resolution >> 16) : 300; }

// One T.42 pixel as sRGB; a page of few colours (a bi-level page made
// colour) converts each run once.
void LabToRgb(PrintState& s, const BYTE* lab, BYTE* rgb) {
  if (!s.converted || !std::equal(lab, lab + 3, s.last_in)) {
    std::copy(lab, lab + 3, s.last_in);
    imageproc::T42LabToSrgb(lab, s.last_rgb);
    s.converted = true;
  }
  std::copy(s.last_rgb, s.last_rgb + 3, rgb);
}

// Writes through a scratch buffer large enough for any one command.
template <class F>
bool Emit(PrintState& s, IpXformSink sink, void* data, F&& put) {
  long n = put(s.scratch.data(), static_cast<long>(s.scratch.size()));
  if (n < 0) return false;
  sink(data, s.scratch.data(), static_cast<DWORD>(n));
  return true;
}

bool PutRow(PrintState& s, IpXformSink sink, void* data) {
  if (s.max_rows > 0 && s.rows_put >= s.max_rows) return true;  // below the printable area
  if (!s.started) {
    if (!Emit(s, sink, data, [&](BYTE* o, long n) {
          return pclstream::PutPageStart(o, n, static_cast<long>(s.pixels), -1, s.dpi);
        }))
      return false;
    s.started = true;
  }
  const BYTE* rgb = s.row.data();
  if (s.t42_lab) {
    for (std::size_t i = 0; i < s.pixels; ++i) {
      const BYTE grey[3] = {s.row[i], 128, 96};
      LabToRgb(s, s.components == 1 ? grey : &s.row[3 * i], &s.rgb[3 * i]);
    }
    rgb = s.rgb.data();
  } else if (s.components == 1) {
    for (std::size_t i = 0; i < s.pixels; ++i) s.rgb[3 * i] = s.rgb[3 * i + 1] = s.rgb[3 * i + 2] = s.row[i];
    rgb = s.rgb.data();
  }
  ++s.rows_put;
  return Emit(s, sink, data, [&](BYTE* o, long n) { return pclstream::PutRow(o, n, rgb, s.pixels * 3, s.method_set); });
}

WORD Open(const DWORD* params, const IpTraits* in, IpTraits* out, void** state) {
  if (!in || !out || !state || in->pixels <= 0 || in->pixels > 20000) return kIpEventFatal;
  int components = in->bits == 8 ? 1 : in->bits == 24 ? 3 : 0;
  if (!components) return kIpEventFatal;
  auto* s = new (std::nothrow) PrintState;
  if (!s) return kIpEventFatal;
  s->pixels = static_cast<std::size_t>(in->pixels);
  s->components = components;
  s->in_row_bytes = s->pixels * static_cast<std::size_t>(components);
  s->dpi = Dpi(in->x_resolution);
  s->max_rows = params ? static_cast<LONG>(params[kCpParamMaxRows]) : 0;
  s->t42_lab = params && params[kCpParamInputSpace] == kCpInputT42Lab;
  s->rgb.resize(s->pixels * 3);
  s->scratch.resize(pclstream::PackBitsBound(s->pixels * 3) + 64);
  *out = *in;
  out->pixels = 0;  // a byte stream, not rows
  out->bits = 8;
  out->components = 1;
  out->rows = -1;
  *state = s;
  return kIpOk;
}

WORD Write(void* state, const BYTE* bytes, DWORD count, IpXformSink sink, void* data) {
  auto* s = static_cast<PrintState*>(state);
  for (DWORD i = 0; i < count;) {
    std::size_t take = std::min<std::size_t>(count - i, s->in_row_bytes - s->row.size());
    s->row.insert(s->row.end(), bytes + i, bytes + i + take);
    i += static_cast<DWORD>(take);
    if (s->row.size() == s->in_row_bytes) {
      if (!PutRow(*s, sink, data)) return kIpEventFatal;
      s->row.clear();
    }
  }
  return kIpOk;
}

WORD Finish(void* state, IpXformSink sink, void* data) {
  auto* s = static_cast<PrintState*>(state);
  if (!s->row.empty()) {
    // A last row cut short is completed with white (L 255, a 128, b 96 in
    // T.42's samples).
    const BYTE white[3] = {0xFF, static_cast<BYTE>(s->t42_lab ? 128 : 0xFF), static_cast<BYTE>(s->t42_lab ? 96 : 0xFF)};
    while (s->row.size() < s->in_row_bytes)
      s->row.push_back(s->components == 1 ? white[0] : white[s->row.size() % 3]);
    if (!PutRow(*s, sink, data)) return kIpEventFatal;
    s->row.clear();
  }
  if (!s->started) return kIpOk;  // a page of no rows prints nothing
  s->started = false;
  return Emit(*s, sink, data, [](BYTE* o, long n) { return pclstream::PutPageEnd(o, n); }) ? kIpOk : kIpEventFatal;
}

void Close(void* state) { delete static_cast<PrintState*>(state); }

}  // namespace

WORD ipGetXformTable(IpXformTable* table) {
  if (!table) return kIpEventFatal;
  table->size = kIpXformTableSize;
  table->version = kIpXformTableVersion;
  table->open = Open;
  table->write = Write;
  table->finish = Finish;
  table->close = Close;
  return kIpOk;
}

}  // namespace colorpcl
