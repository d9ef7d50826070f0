#include "devsupport/codecbox/jpeg/decoder.h"

#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/jpeg/dct.h"
#include "devsupport/codecbox/jpeg/tables.h"

namespace codecbox {
namespace {

constexpr int kDcLookupBits = 9;
constexpr int kAcLookupBits = 12;
// Baseline frames hold at most ten blocks per MCU.
constexpr int kMaxBlocksPerMcu = 10;

int U16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

}  // namespace

void JpegDecoder::SetOptions(bool subsampledOutput, bool alwaysEob) {
  subsampledOutput_ = subsampledOutput;
  alwaysEob_ = alwaysEob;
}

bool JpegDecoder::ParseSof(const std::uint8_t* p, int len) {
  if (len < 8) return false;
  const int n = p[7];
  if (n < 1 || n > 4 || len != 8 + 3 * n || p[2] != 8) return false;
  height_ = static_cast<std::uint32_t>(U16(p + 3));
  width_ = static_cast<std::uint32_t>(U16(p + 5));
  if (width_ == 0) return false;
  components_ = n;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* c = p + 8 + 3 * i;
    comp_[i].h = c[1] >> 4;
    comp_[i].v = c[1] & 15;
    comp_[i].quant = c[2];
    if (comp_[i].h < 1 || comp_[i].h > 4 || comp_[i].v < 1 || comp_[i].v > 4 || comp_[i].quant > 3) return false;
  }
  haveFrame_ = true;
  return true;
}

bool JpegDecoder::ParseDqt(const std::uint8_t* p, int len) {
  int at = 2;
  while (at < len) {
    const int pq = p[at] >> 4, id = p[at] & 15;
    if (pq != 0 || id > 3 || at + 65 > len) return false;
    for (int i = 0; i < 64; ++i) quant_[id][i] = p[at + 1 + i];
    quantDefined_[id] = true;
    at += 65;
  }
  return at == len;
}

bool JpegDecoder::ParseDht(const std::uint8_t* p, int len) {
  int at = 2;
  while (at < len) {
    if (at + 17 > len) return false;
    const int tableClass = p[at] >> 4, id = p[at] & 15;
    // Four tables per class and 256 symbols per table: anything beyond is
    // refused, never stored.
    if (tableClass > 1 || id > 3) return false;
    int total = 0;
    for (int i = 0; i < 16; ++i) total += p[at + 1 + i];
    if (total > 256 || at + 17 + total > len) return false;
    JpegDecodeTable& t = tableClass == 0 ? dc_[id] : ac_[id];
    if (!BuildJpegDecodeTable(p + at + 1, p + at + 17, total, tableClass == 0 ? kDcLookupBits : kAcLookupBits, &t))
      return false;
    at += 17 + total;
  }
  return at == len;
}

bool JpegDecoder::ParseSos(const std::uint8_t* p, int len) {
  if (len < 3) return false;
  const int n = p[2];
  if (!haveFrame_ || n != components_ || len != 2 * n + 6) return false;
  for (int i = 0; i < n; ++i) {
    const int sel = p[3 + 2 * i + 1];
    comp_[i].dcTable = sel >> 4;
    comp_[i].acTable = sel & 15;
    if (comp_[i].dcTable > 3 || comp_[i].acTable > 3) return false;
  }
  return true;
}

bool JpegDecoder::ParseCompact(const std::uint8_t* p, int len) {
  if (len != kCompactHeaderLength) return false;
  height_ = static_cast<std::uint32_t>(U16(p + 2));
  width_ = static_cast<std::uint32_t>(U16(p + 4));
  xRes_ = static_cast<std::uint32_t>(U16(p + 6)) << 16;
  yRes_ = static_cast<std::uint32_t>(U16(p + 8)) << 16;
  const int q = p[10];
  const int n = p[11];
  const int hs = U16(p + 12), vs = U16(p + 14);
  const int dcQ = p[16] ? p[16] : q;
  if (width_ == 0 || n < 1 || n > 4) return false;
  components_ = n;
  for (int i = 0; i < n; ++i) {
    Component& c = comp_[i];
    c.h = (hs >> (12 - 4 * i)) & 15;
    c.v = (vs >> (12 - 4 * i)) & 15;
    if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) return false;
    c.quant = c.dcTable = c.acTable = i == 0 ? 0 : 1;
  }
  for (int t = 0; t < 2; ++t) {
    const auto& standard = t == 0 ? kJpegLuminanceQuant : kJpegChrominanceQuant;
    const auto table = JpegScaledQuant(standard, q);
    for (int i = 0; i < 64; ++i) quant_[t][i] = table[i];
    quant_[t][0] = JpegScaledQuant(standard, dcQ)[0];
    quantDefined_[t] = true;
  }
  const JpegHuffmanSpec* dc[2] = {&kJpegDcLuminance, &kJpegDcChrominance};
  const JpegHuffmanSpec* ac[2] = {&kJpegAcLuminance, &kJpegAcChrominance};
  for (int t = 0; t < 2; ++t) {
    BuildJpegDecodeTable(dc[t]->counts, dc[t]->symbols, dc[t]->symbolCount, kDcLookupBits, &dc_[t]);
    BuildJpegDecodeTable(ac[t]->counts, ac[t]->symbols, ac[t]->symbolCount, kAcLookupBits, &ac_[t]);
  }
  restartInterval_ = 0;
  haveFrame_ = true;
  return true;
}

bool JpegDecoder::FinishHeader() {
  // A single-component scan codes one block per MCU whatever its factors.
  if (components_ == 1) comp_[0].h = comp_[0].v = 1;
  maxH_ = maxV_ = 1;
  int blocks = 0;
  for (int i = 0; i < components_; ++i) {
    const Component& c = comp_[i];
    maxH_ = std::max(maxH_, c.h);
    maxV_ = std::max(maxV_, c.v);
    blocks += c.h * c.v;
    if (!quantDefined_[c.quant] || !dc_[c.dcTable].defined || !ac_[c.acTable].defined) return false;
  }
  if (blocks > kMaxBlocksPerMcu) return false;
  for (int i = 0; i < 4; ++i) JpegBuildDequant(quant_[i], dequant_[i]);
  mcusPerRow_ = static_cast<int>((width_ + 8 * maxH_ - 1) / (8 * maxH_));
  for (int i = 0; i < components_; ++i) {
    Component& c = comp_[i];
    c.stride = 8 * c.h * mcusPerRow_;
    c.samples.assign(static_cast<std::size_t>(c.stride) * 8 * c.v, 255);
    c.dcPredictor = 0;
  }
  reader_.acc = 0;
  reader_.bits = 0;
  mcuX_ = 0;
  mcusSinceRestart_ = 0;
  nextRestart_ = 0;
  return true;
}

std::uint32_t JpegDecoder::ParseHeader(const std::uint8_t* in, std::size_t len, std::size_t* consumed,
                                       JpegHeaderInfo* info) {
  *consumed = 0;
  std::size_t at = 0;
  // What is left of a segment skipped in an earlier call.
  const std::size_t skipped = std::min<std::size_t>(skipLeft_, len);
  skipLeft_ -= static_cast<std::uint32_t>(skipped);
  at += skipped;
  auto more = [&](std::size_t taken) {
    *consumed = taken;
    return kCodecHeaderMore;
  };
  if (skipLeft_ > 0) return more(at);
  for (;;) {
    // A marker: at least one 0xFF, any number of fill bytes, then its code.
    // One cut short is read again whole in the next call.
    const std::size_t marker = at;
    if (at >= len) return more(marker);
    if (in[at] != 0xFF) return kCodecHeaderBad;
    while (at < len && in[at] == 0xFF) ++at;
    if (at >= len) return more(marker);
    const int code = in[at++];
    if (!soiSeen_ && code != 0xD8) return kCodecHeaderBad;
    soiSeen_ = true;
    if (code == 0xD8 || (code >= 0xD0 && code <= 0xD7)) continue;
    if (code == 0xD9 || code == 0x00) return kCodecHeaderBad;
    if (at + 2 > len) return more(marker);
    const int seg = U16(in + at);
    if (seg < 2) return kCodecHeaderBad;
    const std::uint8_t* p = in + at;
    const bool fits = at + seg <= len;
    // Application segments other than a JFIF APP0 and the compact APP1 (an
    // Exif or XMP block, an ICC profile, a comment) are skipped by their
    // length, however long, and so are the other codes above APP1.
    const bool jfif = code == 0xE0 && seg == 16;
    const bool compact = code == 0xE1 && seg == kCompactHeaderLength;
    if (code >= 0xE0 && !jfif && !compact) {
      const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(seg), len - at);
      at += take;
      skipLeft_ = static_cast<std::uint32_t>(seg - take);
      if (skipLeft_ > 0) return more(at);
      continue;
    }
    if (!fits) return more(marker);
    bool ok = true;
    if (code == 0xC0) {
      ok = ParseSof(p, seg);
    } else if (code == 0xC4) {
      ok = ParseDht(p, seg);
    } else if (code == 0xDB) {
      ok = ParseDqt(p, seg);
    } else if (code == 0xDD) {
      ok = seg == 4;
      if (ok) restartInterval_ = static_cast<std::uint32_t>(U16(p + 2));
    } else if (jfif) {
      if ((p[2] == 'J' || p[2] == 'j') && p[9] == 1) {
        xRes_ = static_cast<std::uint32_t>(U16(p + 10)) << 16;
        yRes_ = static_cast<std::uint32_t>(U16(p + 12)) << 16;
      }
    } else if (compact) {
      ok = ParseCompact(p, seg);
    } else if (code == 0xDA) {
      ok = ParseSos(p, seg);
    } else {
      ok = false;  // other frame types, DAC, DNL, DHP, EXP and reserved codes
    }
    if (!ok) return kCodecHeaderBad;
    at += static_cast<std::size_t>(seg);
    if (code == 0xDA || compact) break;
  }
  if (!FinishHeader()) return kCodecHeaderBad;
  *consumed = at;
  info->colourKind = components_ == 1 ? 1 : 2;
  info->rows = height_;
  info->width = width_;
  info->bitsPerPixel = 8u * static_cast<std::uint32_t>(components_);
  info->xRes = xRes_;
  info->yRes = yRes_;
  return 0;
}

inline void JpegDecoder::BitReader::Refill() {
  if (bits <= 56 && end - in >= 8) {
    std::uint64_t w;
    std::memcpy(&w, in, sizeof w);
    w = __builtin_bswap64(w);
    // Eight bytes without a 0xFF among them go in at once; the bits of a
    // byte that comes along only in part are its own, so loading it again
    // later changes nothing.
    const std::uint64_t x = ~w;
    if (((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) == 0) {
      acc |= w >> bits;
      const int take = (64 - bits) >> 3;
      in += take;
      bits += 8 * take;
      return;
    }
  }
  while (bits <= 56) {
    if (in >= end) return;
    const std::uint8_t b = *in;
    if (b == 0xFF) {
      if (in + 1 >= end) return;
      if (in[1] != 0x00) {
        atMarker = true;
        return;
      }
      in += 2;
    } else {
      ++in;
    }
    acc |= static_cast<std::uint64_t>(b) << (56 - bits);
    bits += 8;
  }
}

inline int JpegDecoder::BitReader::DecodeSymbol(const JpegDecodeTable& t) {
  if (bits < 16) Refill();
  const std::uint16_t e = t.fast[acc >> (64 - t.lookupBits)];
  int length = e >> 8;
  int symbol = e & 0xFF;
  if (!e) {
    for (length = t.lookupBits + 1; length <= 16; ++length) {
      const std::int32_t code = static_cast<std::int32_t>(acc >> (64 - length));
      if (code <= t.maxCode[length]) break;
    }
    if (length > 16) {
      bad = true;  // a code not in the table
      return 0;
    }
    const int index = t.firstIndex[length] + static_cast<int>(acc >> (64 - length));
    if (index < 0 || index > 255) {
      bad = true;
      return 0;
    }
    symbol = t.symbols[index];
  }
  if (length > bits) {
    bad = true;  // past the data given
    return 0;
  }
  acc <<= length;
  bits -= length;
  return symbol;
}

inline int JpegDecoder::BitReader::ReceiveExtend(int size) {
  if (size == 0) return 0;
  if (bits < size) Refill();
  if (size > bits) {
    bad = true;
    return 0;
  }
  const int v = static_cast<int>(acc >> (64 - size));
  acc <<= size;
  bits -= size;
  return v < (1 << (size - 1)) ? v - (1 << size) + 1 : v;
}

bool JpegDecoder::DecodeBlock(Component& c, std::uint8_t* dst) {
  // The coefficient block stays zero between blocks: only the entries a
  // block sets are cleared again after it.
  std::int32_t* coef = coefficients_;
  int touched = 0;
  struct Clear {
    std::int32_t* coef;
    const std::uint8_t* at;
    const int& count;
    ~Clear() {
      coef[0] = 0;
      for (int i = 0; i < count; ++i) coef[at[i]] = 0;
    }
  } clear{coef, touched_, touched};
  // The bits in a local copy, so that the stores of coefficients (which may
  // alias members) leave them in registers; written back on every way out.
  BitReader r = reader_;
  struct WriteBack {
    BitReader& to;
    const BitReader& from;
    ~WriteBack() { to = from; }
  } writeBack{reader_, r};
  const std::int32_t* dq = dequant_[c.quant];
  auto dequantise = [](std::int32_t v, std::int32_t q) {
    const std::int64_t x = (static_cast<std::int64_t>(v) * q) >> 11;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -(1 << 14), 1 << 14));
  };
  const int dcSize = r.DecodeSymbol(dc_[c.dcTable]);
  if (r.bad || dcSize > 15) return false;
  c.dcPredictor = std::clamp(c.dcPredictor + r.ReceiveExtend(dcSize), -65535, 65535);
  coef[0] = dequantise(c.dcPredictor, dq[0]);
  const JpegDecodeTable& ac = ac_[c.acTable];
  int k = 1;
  bool lastCoded = false;
  std::uint32_t rowsUsed = 1;  // a bit per row of the block holding a coefficient
  while (k < 64) {
    if (r.bits < 32) r.Refill();
    // The commonest case: a small coefficient, code and value in 10 bits.
    const std::int32_t fe = ac.fastAc[r.acc >> (64 - kJpegFastAcBits)];
    if (fe != 0 && (fe & 0xFF) <= r.bits) {
      r.acc <<= fe & 0xFF;
      r.bits -= fe & 0xFF;
      k += (fe >> 8) & 15;
      if (k > 63) return false;
      const int n = kJpegZigzagToNatural[k];
      coef[n] = dequantise(fe >> 16, dq[n]);
      touched_[touched++] = static_cast<std::uint8_t>(n);
      rowsUsed |= 1u << (n >> 3);
      lastCoded = k == 63;
      ++k;
      continue;
    }
    // Else a code of up to 12 bits, its value bits after it.
    int rs;
    const std::uint16_t e = ac.fast[r.acc >> (64 - kAcLookupBits)];
    if (e && (e >> 8) <= r.bits) {
      r.acc <<= (e >> 8);
      r.bits -= e >> 8;
      rs = e & 0xFF;
    } else {
      rs = r.DecodeSymbol(ac);
      if (r.bad) return false;
    }
    const int run = rs >> 4, size = rs & 15;
    if (size == 0) {
      if (run != 15) break;  // EOB
      k += 16;
      if (k > 64) return false;
      continue;
    }
    k += run;
    if (k > 63) return false;
    const int n = kJpegZigzagToNatural[k];
    coef[n] = dequantise(r.ReceiveExtend(size), dq[n]);
    touched_[touched++] = static_cast<std::uint8_t>(n);
    rowsUsed |= 1u << (n >> 3);
    if (r.bad) return false;
    lastCoded = k == 63;
    ++k;
  }
  if (alwaysEob_ && lastCoded) {
    if (r.DecodeSymbol(ac) != 0x00 || r.bad) return false;
  }
  if (k == 1 && !lastCoded)
    JpegInverseDcOnly(coef[0], dst, c.stride);  // no AC coefficient came
  else if (rowsUsed == 1)
    JpegInverseDctFirstRow(coef, dst, c.stride);
  else
    kernels_.inverseDct(coef, dst, c.stride);
  return true;
}

bool JpegDecoder::DecodeMcu() {
  for (int i = 0; i < components_; ++i) {
    Component& c = comp_[i];
    for (int by = 0; by < c.v; ++by)
      for (int bx = 0; bx < c.h; ++bx)
        if (!DecodeBlock(c, c.samples.data() + static_cast<std::size_t>(8 * by) * c.stride + 8 * (mcuX_ * c.h + bx)))
          return false;
  }
  ++mcuX_;
  ++mcusSinceRestart_;
  return true;
}

bool JpegDecoder::HandleMarkerAtMcuStart(bool* ended) {
  *ended = false;
  BitReader& r = reader_;
  const bool restartDue = restartInterval_ && mcusSinceRestart_ == restartInterval_;
  if (r.bits < 16) r.Refill();
  // Before a marker the coder fills its last byte with 1 bits. Bits left that
  // are not all 1 are data: small MCUs (a flat page's take 6 bits) can end a
  // stream within its last byte. No code word is all 1 bits.
  const bool onlyFill = r.atMarker && r.bits < 8 && (r.bits == 0 || (r.acc >> (64 - r.bits)) == (1ull << r.bits) - 1);
  if (!onlyFill && !restartDue) return true;
  if (!onlyFill) return false;  // the interval ended without its restart marker
  r.acc = 0;
  r.bits = 0;
  while (r.in < r.end && *r.in == 0xFF) ++r.in;
  if (r.in >= r.end) return false;
  const int code = *r.in++;
  r.atMarker = false;
  if (code == 0xD9) {
    *ended = true;
    return true;
  }
  if (!restartDue || code != 0xD0 + nextRestart_) return false;
  nextRestart_ = (nextRestart_ + 1) & 7;
  mcusSinceRestart_ = 0;
  for (int i = 0; i < components_; ++i) comp_[i].dcPredictor = 0;
  return true;
}

bool JpegDecoder::RowsShortAtEnd() const {
  if (height_ == 0) return false;  // the frame gave no height to reach
  // The marker is met where an MCU would start: an MCU row begun is cut
  // short; at a row's start, the rows delivered so far must be all of them.
  return mcuX_ != 0 || imageRowsDone_ < height_;
}

void JpegDecoder::ClearMcuRow() {
  for (int i = 0; i < components_; ++i) std::fill(comp_[i].samples.begin(), comp_[i].samples.end(), 255);
}

std::size_t JpegDecoder::OutputRowBytes() const {
  if (!PackedOutput()) return static_cast<std::size_t>(components_) * width_;
  std::size_t perUnit = 0;
  for (int i = 0; i < components_; ++i) perUnit += static_cast<std::size_t>(comp_[i].h) * comp_[i].v;
  const std::size_t units = (width_ + maxH_ - 1) / maxH_;  // a last unit part covered by the width
  return units * perUnit;
}

std::size_t JpegDecoder::DeliverRow(std::uint8_t* out, std::size_t cap) {
  const int line = nextLine_;
  const std::size_t w = width_;
  std::size_t n = 0;
  bool packed420 = subsampledOutput_ && components_ == 3 && maxH_ == 2 && maxV_ == 2 && comp_[0].h == 2 &&
                    comp_[0].v == 2 && comp_[1].h == 1 && comp_[1].v == 1 && comp_[2].h == 1 && comp_[2].v == 1;
  if (components_ == 1) {
    n = std::min(w, cap);
    std::memcpy(out, comp_[0].samples.data() + static_cast<std::size_t>(line) * comp_[0].stride, n);
  } else if (packed420) {
    // Two image rows per output row: per pair of columns Y upper left, upper
    // right, lower left, lower right, then Cb and Cr.
    const std::uint8_t* y0 = comp_[0].samples.data() + static_cast<std::size_t>(2 * line) * comp_[0].stride;
    const std::uint8_t* y1 = y0 + comp_[0].stride;
    const std::uint8_t* cb = comp_[1].samples.data() + static_cast<std::size_t>(line) * comp_[1].stride;
    const std::uint8_t* cr = comp_[2].samples.data() + static_cast<std::size_t>(line) * comp_[2].stride;
    const std::size_t units = std::min((w + 1) / 2, cap / 6);
    for (std::size_t u = 0; u < units; ++u, n += 6) {
      std::uint8_t* o = out + 6 * u;
      o[0] = y0[2 * u];
      o[1] = y0[2 * u + 1];
      o[2] = y1[2 * u];
      o[3] = y1[2 * u + 1];
      o[4] = cb[u];
      o[5] = cr[u];
    }
  } else if (subsampledOutput_ && maxH_ * maxV_ > 1) {
    // Any other sampling: per unit of max H columns and max V rows, each
    // component's samples of the unit in row order.
    int perUnit = 0;
    for (int i = 0; i < components_; ++i) perUnit += comp_[i].h * comp_[i].v;
    const std::size_t units = std::min((w + maxH_ - 1) / maxH_, cap / static_cast<std::size_t>(perUnit));
    for (std::size_t u = 0; u < units; ++u)
      for (int i = 0; i < components_; ++i) {
        const Component& c = comp_[i];
        for (int yy = 0; yy < c.v; ++yy)
          for (int xx = 0; xx < c.h; ++xx)
            out[n++] = c.samples[static_cast<std::size_t>(line * c.v + yy) * c.stride + u * c.h + xx];
      }
  } else {
    n = std::min(w * components_, cap);
    const std::size_t pixels = n / components_;
    if (components_ == 3 && maxH_ == 2 && maxV_ == 2 && comp_[1].h == 1 && comp_[1].v == 1 && comp_[2].h == 1 &&
        comp_[2].v == 1 && comp_[0].h == 2 && comp_[0].v == 2) {
      const std::uint8_t* y = comp_[0].samples.data() + static_cast<std::size_t>(line) * comp_[0].stride;
      const std::uint8_t* cb = comp_[1].samples.data() + static_cast<std::size_t>(line / 2) * comp_[1].stride;
      const std::uint8_t* cr = comp_[2].samples.data() + static_cast<std::size_t>(line / 2) * comp_[2].stride;
      kernels_.upsample420(y, cb, cr, out, pixels);
    } else {
      for (int i = 0; i < components_; ++i) {
        const Component& c = comp_[i];
        const int srcRow = c.v * (line / maxV_) + std::min(line % maxV_, c.v - 1);
        const std::uint8_t* src = c.samples.data() + static_cast<std::size_t>(srcRow) * c.stride;
        for (std::size_t x = 0; x < pixels; ++x) out[x * components_ + i] = src[x * c.h / maxH_];
      }
    }
  }
  return n;
}

std::uint32_t JpegDecoder::DecodeRow(const std::uint8_t* in, std::size_t len, std::uint8_t* out, std::size_t cap,
                                     std::size_t* consumed, std::size_t* produced) {
  *consumed = 0;
  *produced = 0;
  if (failed_ || !haveFrame_ || mcusPerRow_ == 0) return kRowFatal;
  reader_.in = in;
  reader_.end = in + len;
  reader_.atMarker = false;
  std::uint32_t flags = 0;
  if (!rowReady_) {
    if (len == 0) return eoiSeen_ ? kRowFinished : (kRowConcealed | kRowFinished);
    if (eoiSeen_) {
      *consumed = len;
      return kRowDone;
    }
    // The first MCU unconditionally, more while a whole MCU's worth of input
    // is left; and on until some input is taken, so that every call shows
    // progress even when the bits of an MCU were all read ahead before.
    bool first = true;
    while (mcuX_ < mcusPerRow_ &&
           (first || reader_.in == in || static_cast<std::size_t>(reader_.end - reader_.in) >= kMcuInputGuard)) {
      bool ended = false;
      if (!HandleMarkerAtMcuStart(&ended)) {
        failed_ = true;
        return kRowFatal;
      }
      if (ended) {
        eoiSeen_ = true;
        flags |= kRowDone | kRowEndOfPage;
        // An end marker before the frame's last MCU means a damaged page,
        // though the rows decoded so far still come.
        if (RowsShortAtEnd()) flags |= kRowConcealed;
        break;
      }
      if (!DecodeMcu()) {
        failed_ = true;
        return kRowFatal;
      }
      first = false;
    }
    *consumed = static_cast<std::size_t>(reader_.in - in);
    // An MCU row cut short by the end marker is delivered as far as it came.
    if (mcuX_ == mcusPerRow_ || (eoiSeen_ && mcuX_ > 0)) {
      rowReady_ = true;
      nextLine_ = 0;
      mcuX_ = 0;
    }
    if (!rowReady_) return flags;
  } else {
    if (len && eoiSeen_) *consumed = len;
  }
  const bool packed = PackedOutput();
  const int lines = packed ? 8 : 8 * maxV_;
  const std::uint32_t imageRowsPerLine = packed ? static_cast<std::uint32_t>(maxV_) : 1;
  if (height_ == 0 || imageRowsDone_ < height_) {
    *produced = DeliverRow(out, cap);
    imageRowsDone_ += imageRowsPerLine;
    flags |= kRowProduced | kRowComplete;
  }
  ++nextLine_;
  if (nextLine_ >= lines || (height_ != 0 && imageRowsDone_ >= height_)) {
    rowReady_ = false;
    ClearMcuRow();
  }
  return flags;
}

}  // namespace codecbox
