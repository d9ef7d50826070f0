// The JPEG decoder's entropy-coded data: the bit reader, blocks and MCUs,
// and the markers met between MCUs.
#include <algorithm>
#include <array>
#include <cstring>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/jpeg/dct.h"
#include "devsupport/codecbox/jpeg/decoder.h"
#include "devsupport/codecbox/jpeg/tables.h"

namespace codecbox {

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

namespace {

// The natural position of each zigzag position, and past the block's end
// (where a run that runs over it lands) the spare entry after the block:
// such a block is refused once its codes end, not at every coefficient.
constexpr int kSpareCoefficient = 64;
const auto kNaturalOrSpare = [] {
  std::array<std::uint8_t, 64 + 16> t{};
  for (int k = 0; k < 64 + 16; ++k) t[k] = k < 64 ? kJpegZigzagToNatural[k] : kSpareCoefficient;
  return t;
}();

// Zeroes the coefficients of a block whose codes ended before zigzag
// position `end`: one by one for a short block, all at once for a long one.
inline void ClearCoefficients(std::int32_t* coef, int end) {
  if (end <= 24) {
    coef[0] = 0;
    for (int i = 1; i < end; ++i) coef[kJpegZigzagToNatural[i]] = 0;
  } else {
    for (int i = 0; i < 64; ++i) coef[i] = 0;
  }
}

}  // namespace

// Inlined into the MCU loop, so that the bit reader stays in registers from
// block to block.
[[gnu::always_inline]] inline bool JpegDecoder::DecodeBlock(BitReader& r, Component& c, std::uint8_t* dst) {
  // The coefficient block stays zero between blocks: after the transform
  // only the part of it that the block can have set is cleared, by what it
  // held (the DC coefficient, the first row, or the positions up to the last
  // coded one).
  std::int32_t* coef = coefficients_;
  const auto fail = [coef] {
    std::memset(coef, 0, 64 * sizeof *coef);
    return false;
  };
  const std::int32_t* dq = dequant_[c.quant];
  auto dequantise = [](std::int32_t v, std::int32_t q) {
    const std::int64_t x = (static_cast<std::int64_t>(v) * q) >> 11;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -(1 << 14), 1 << 14));
  };
  // The difference with its bits in one lookup when they fit, as the AC
  // coefficients' below.
  const JpegDecodeTable& dc = dc_[c.dcTable];
  if (r.bits < 16) r.Refill();
  const std::int32_t fd = dc.fastAc[r.acc >> (64 - kJpegFastAcBits)];
  int difference;
  if (fd != 0 && (fd & 0xFF) <= r.bits) {
    r.acc <<= static_cast<unsigned>(fd) & 63;
    r.bits -= fd & 0xFF;
    difference = fd >> 16;
  } else {
    const int dcSize = r.DecodeSymbol(dc);
    if (r.bad || dcSize > 15) return false;
    difference = r.ReceiveExtend(dcSize);
  }
  c.dcPredictor = std::clamp(c.dcPredictor + difference, -65535, 65535);
  coef[0] = dequantise(c.dcPredictor, dq[0]);
  const JpegDecodeTable& ac = ac_[c.acTable];
  const std::int32_t* const fastAc = ac.fastAc;
  int k = 1;
  bool runToEnd = false;  // the block's last code was sixteen zeros reaching its end
  int positions = 0;      // the natural positions coded, ORed: below 8 while all lie in the first row
  while (k < 64) {
    if (r.bits < 32) r.Refill();
    // The commonest cases: a small coefficient, code and value in 10 bits,
    // or the end of the block.
    const std::int32_t fe = fastAc[r.acc >> (64 - kJpegFastAcBits)];
    // The bits taken (at most 10) are the entry's low byte; a shift count
    // has six bits, so the shift takes the entry as it is, and nothing
    // stands between one lookup and the next but the shift.
    if (fe != 0 && (fe & 0xFF) <= r.bits) {
      r.acc <<= static_cast<unsigned>(fe) & 63;
      r.bits -= fe & 0xFF;
      const int run = (fe >> 8) & 0xFF;
      if (run == kJpegFastAcEob) break;
      k += run;
      const int n = kNaturalOrSpare[k];
      coef[n] = dequantise(fe >> 16, dq[n]);
      positions |= n;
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
      if (r.bad) return fail();
    }
    const int run = rs >> 4, size = rs & 15;
    if (size == 0) {
      if (run != 15) break;  // EOB
      k += 16;
      if (k > 64) return fail();
      runToEnd = k == 64;
      continue;
    }
    k += run;
    if (k > 63) return fail();
    const int n = kJpegZigzagToNatural[k];
    coef[n] = dequantise(r.ReceiveExtend(size), dq[n]);
    positions |= n;
    if (r.bad) return fail();
    ++k;
  }
  if (k > 64) return fail();  // a run went past the block's end
  // The last coefficient coded leaves no room for an end of block.
  if (alwaysEob_ && k == 64 && !runToEnd) {
    if (r.DecodeSymbol(ac) != 0x00 || r.bad) return fail();
  }
  if (k == 1) {
    JpegInverseDcOnly(coef[0], dst, c.stride);  // no AC coefficient came
    coef[0] = 0;
  } else if (positions < 8) {
    JpegInverseDctFirstRow(coef, dst, c.stride);
    std::memset(coef, 0, 8 * sizeof *coef);
  } else {
    kernels_.inverseDct(coef, dst, c.stride);
    ClearCoefficients(coef, k);
  }
  return true;
}

[[gnu::always_inline]] inline bool JpegDecoder::DecodeMcu(BitReader& r) {
  if (components_ == 1) {
    // One block an MCU, side by side.
    Component& c = comp_[0];
    if (!DecodeBlock(r, c, c.samples.data() + 8 * mcuX_)) return false;
  } else {
    for (int i = 0; i < components_; ++i) {
      Component& c = comp_[i];
      for (int by = 0; by < c.v; ++by)
        for (int bx = 0; bx < c.h; ++bx)
          if (!DecodeBlock(r, c, c.samples.data() + static_cast<std::size_t>(8 * by) * c.stride + 8 * (mcuX_ * c.h + bx)))
            return false;
    }
  }
  ++mcuX_;
  ++mcusSinceRestart_;
  return true;
}

std::uint32_t JpegDecoder::DecodeMcus(const std::uint8_t* in) {
  // The bits in a local copy, so that the stores of coefficients (which may
  // alias members) leave them in registers; the member is the copy's only
  // around a marker and on the way out.
  BitReader r = reader_;
  std::uint32_t flags = 0;
  for (bool first = true;
       mcuX_ < mcusPerRow_ && (first || r.in == in || static_cast<std::size_t>(r.end - r.in) >= kMcuInputGuard);
       first = false) {
    if (r.bits < 16) r.Refill();
    if (r.atMarker || (restartInterval_ && mcusSinceRestart_ == restartInterval_)) {
      reader_ = r;
      bool ended = false;
      const bool ok = HandleMarkerAtMcuStart(&ended);
      r = reader_;
      if (!ok) return kRowFatal;
      if (ended) {
        eoiSeen_ = true;
        flags |= kRowDone | kRowEndOfPage;
        // An end marker before the frame's last MCU means a damaged page,
        // though the rows decoded so far still come.
        if (RowsShortAtEnd()) flags |= kRowConcealed;
        break;
      }
    }
    if (!DecodeMcu(r)) {
      reader_ = r;
      return kRowFatal;
    }
  }
  reader_ = r;
  return flags;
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

}  // namespace codecbox
