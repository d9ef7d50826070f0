// The JPEG decoder's page header: JFIF segments or the compact APP1, read
// over as many calls as the input takes, and the frame set up from them.
#include "devsupport/codecbox/jpeg/decoder.h"

#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/jpeg/dct.h"
#include "devsupport/codecbox/jpeg/tables.h"

namespace codecbox {
namespace {

// Baseline frames hold at most ten blocks per MCU.
constexpr int kMaxBlocksPerMcu = 10;

int U16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

}  // namespace

void JpegDecoder::SetOptions(bool subsampledOutput, bool alwaysEob) {
  subsampledOutput_ = subsampledOutput;
  alwaysEob_ = alwaysEob;
}

// In this and the other Parse functions p points at the segment's two length bytes and len counts
// them too, so the contents start at p[2]. A refused segment may leave some fields already
// changed; ParseHeader then reports a bad header.
bool JpegDecoder::ParseSof(const std::uint8_t* p, int len) {
  if (len < 8) return false;
  const int n = p[7];
  // The length must match the component count exactly, 17 for three components, which keeps the
  // loop below inside the segment. Samples must have 8 bits.
  if (n < 1 || n > 4 || len != 8 + 3 * n || p[2] != 8) return false;
  height_ = static_cast<std::uint32_t>(U16(p + 3));
  width_ = static_cast<std::uint32_t>(U16(p + 5));
  if (width_ == 0) return false;
  components_ = n;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* c = p + 8 + 3 * i;
    // The high nibble is the horizontal factor and the low one the vertical: 0x21 gives h = 2 and
    // v = 1.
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
    // A table takes 65 bytes, one for class and number and 64 for 8-bit entries. A segment may
    // hold several: two make a length of 2 + 130 = 132.
    if (pq != 0 || id > 3 || at + 65 > len) return false;
    // The entries stay in zigzag order; JpegBuildDequant puts them in natural order later.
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
    // The 16 bytes count the codes of each length from 1 to 16, so their sum is the number of
    // symbol bytes that follow.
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
  // The frame must come first, since its component count is what the scan is checked against.
  // Selectors are then assigned by position in the scan.
  if (!haveFrame_ || n != components_ || len != 2 * n + 6) return false;
  for (int i = 0; i < n; ++i) {
    const int sel = p[3 + 2 * i + 1];
    comp_[i].dcTable = sel >> 4;
    comp_[i].acTable = sel & 15;
    if (comp_[i].dcTable > 3 || comp_[i].acTable > 3) return false;
  }
  return true;
}

// This one segment stands in for the frame, table and scan segments: it gives the geometry and a
// quality, and the tables are built from the standard ones.
bool JpegDecoder::ParseCompact(const std::uint8_t* p, int len) {
  if (len != kCompactHeaderLength) return false;
  height_ = static_cast<std::uint32_t>(U16(p + 2));
  width_ = static_cast<std::uint32_t>(U16(p + 4));
  xRes_ = static_cast<std::uint32_t>(U16(p + 6)) << 16;
  yRes_ = static_cast<std::uint32_t>(U16(p + 8)) << 16;
  const int q = p[10];
  const int n = p[11];
  const int hs = U16(p + 12), vs = U16(p + 14);
  // A zero DC quality means that the DC entry uses the general one.
  const int dcQ = p[16] ? p[16] : q;
  if (width_ == 0 || n < 1 || n > 4) return false;
  components_ = n;
  for (int i = 0; i < n; ++i) {
    Component& c = comp_[i];
    // The factors are packed a nibble per component, the first on top: 0x2110 gives 2, 1 and 1 for
    // three components.
    c.h = (hs >> (12 - 4 * i)) & 15;
    c.v = (vs >> (12 - 4 * i)) & 15;
    if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) return false;
    c.quant = c.dcTable = c.acTable = i == 0 ? 0 : 1;
  }
  for (int t = 0; t < 2; ++t) {
    const auto& standard = t == 0 ? kJpegLuminanceQuant : kJpegChrominanceQuant;
    const auto table = JpegScaledQuant(standard, q);
    for (int i = 0; i < 64; ++i) quant_[t][i] = table[i];
    // Entry 0 is the DC coefficient in zigzag and natural order alike, so only it is replaced.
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
    // Table references can be checked only now, because the quantisation and Huffman segments may
    // come after the frame that names them.
    if (!quantDefined_[c.quant] || !dc_[c.dcTable].defined || !ac_[c.acTable].defined) return false;
  }
  if (blocks > kMaxBlocksPerMcu) return false;
  for (int i = 0; i < 4; ++i) JpegBuildDequant(quant_[i], dequant_[i]);
  // Rounded up so that a partial MCU at the right edge is counted. A width of 100 with maxH_ = 2
  // gives 115 / 16 = 7 MCUs, and a component with h = 2 gets a stride of 112.
  mcusPerRow_ = static_cast<int>((width_ + 8 * maxH_ - 1) / (8 * maxH_));
  for (int i = 0; i < components_; ++i) {
    Component& c = comp_[i];
    c.stride = 8 * c.h * mcusPerRow_;
    // Each component holds one row of MCUs, 8 * v lines high.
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

// May be called repeatedly until the header is complete; skipLeft_, soiSeen_ and the parsed tables
// carry over. The caller must offer again whatever lies beyond the consumed count.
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
    // These markers stand alone, with no length field to read.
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
      // With a 5000-byte segment and 1000 bytes at hand, all 1000 are consumed and skipLeft_
      // becomes 4000 for the next calls.
      const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(seg), len - at);
      at += take;
      skipLeft_ = static_cast<std::uint32_t>(seg - take);
      if (skipLeft_ > 0) return more(at);
      continue;
    }
    // Unlike a skipped segment, a parsed one must lie whole in a single call's input, so
    // consumption stops at its marker.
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
      // Only unit 1, dots per inch, is taken. The shift makes the value 16.16; with other units
      // the resolutions stay as they were.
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
    // Coded data follows the scan header directly. The compact segment has no scan header after
    // it, so it ends the page header itself.
    if (code == 0xDA || compact) break;
  }
  if (!FinishHeader()) return kCodecHeaderBad;
  *consumed = at;
  // The numbers are those of ColourKind, grey for one component and RGB for more.
  info->colourKind = components_ == 1 ? 1 : 2;
  info->rows = height_;
  info->width = width_;
  info->bitsPerPixel = 8u * static_cast<std::uint32_t>(components_);
  info->xRes = xRes_;
  info->yRes = yRes_;
  return 0;
}

}  // namespace codecbox
