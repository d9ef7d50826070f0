/*
 * Codes rows of pixels into a baseline JFIF stream. WriteHeader must come first: it sizes the
 * buffers, builds the tables and writes all that precedes the scan data. EncodeRow then gathers
 * each input row into per-component buffers holding one MCU row, and once that is full, its blocks
 * are transformed, quantised and Huffman coded through the shared bit writer. When the output runs
 * short, nextMcu_ and mcuRowFull_ keep the place and the next call resumes there before it takes
 * input. A call with empty input ends the stream.
 */
#include "devsupport/codecbox/jpeg/encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/jpeg/tables.h"

namespace codecbox {
namespace {

// Covers the longest header, three components: 2 + 18 + 19 + 138 + 420 + 14 = 611 bytes.
constexpr std::size_t kMaxHeaderBytes = 700;

// Appends without a bounds check, so WriteHeader must have tested the output's capacity against
// kMaxHeaderBytes first.
class HeaderWriter {
 public:
  explicit HeaderWriter(std::uint8_t* out) : out_(out) {}
  void U8(int v) { out_[n_++] = static_cast<std::uint8_t>(v); }
  void U16(int v) {
    U8(v >> 8);
    U8(v);
  }
  void Marker(int code) {
    U8(0xFF);
    U8(code);
  }
  std::size_t size() const { return n_; }

 private:
  std::uint8_t* out_;
  std::size_t n_ = 0;
};

// The table's class is in the high four bits of tableClassId and its number in the low four: 0x11
// is AC table 1. Takes 17 bytes plus the symbols, which the segment length in WriteHeader has to
// match.
void WriteHuffman(HeaderWriter& w, int tableClassId, const JpegHuffmanSpec& table) {
  w.U8(tableClassId);
  for (int i = 0; i < 16; ++i) w.U8(table.counts[i]);
  for (int i = 0; i < table.symbolCount; ++i) w.U8(table.symbols[i]);
}

std::uint16_t WholeDpi(std::uint32_t res16) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(res16 >> 16, 0xFFFF)); }

}  // namespace

// The quality takes effect at the next WriteHeader, where the quantisers are built; the other two
// are read while rows are coded, so they should not change within a page.
void JpegEncoder::SetOptions(int quality, bool subsampledInput, bool alwaysEob) {
  quality_ = quality;
  subsampledInput_ = subsampledInput;
  alwaysEob_ = alwaysEob;
}

std::uint32_t JpegEncoder::WriteHeader(std::uint32_t width, std::uint32_t rows, std::uint32_t bitsPerPixel,
                                       std::uint32_t xRes, std::uint32_t yRes, std::uint8_t* out,
                                       std::size_t cap, std::size_t* produced) {
  *produced = 0;
  // Zero rows are accepted and mean that the height is not known yet.
  if (width == 0 || width > 0xFFFF || rows > 0xFFFF || cap < kMaxHeaderBytes) return kCodecHeaderBad;
  width_ = width;
  components_ = bitsPerPixel == 8 ? 1 : 3;
  maxH_ = maxV_ = components_ == 1 ? 1 : 2;
  heightOpen_ = rows == 0;
  rowsCounted_ = 0;
  finished_ = false;

  const auto luma = JpegScaledQuant(kJpegLuminanceQuant, quality_);
  const auto chroma = JpegScaledQuant(kJpegChrominanceQuant, quality_);
  quant_[0].Build(luma);
  quant_[1].Build(chroma);
  BuildJpegEncodeTable(kJpegDcLuminance.counts, kJpegDcLuminance.symbols, kJpegDcLuminance.symbolCount, &dc_[0]);
  BuildJpegEncodeTable(kJpegAcLuminance.counts, kJpegAcLuminance.symbols, kJpegAcLuminance.symbolCount, &ac_[0]);
  BuildJpegEncodeTable(kJpegDcChrominance.counts, kJpegDcChrominance.symbols, kJpegDcChrominance.symbolCount,
                       &dc_[1]);
  BuildJpegEncodeTable(kJpegAcChrominance.counts, kJpegAcChrominance.symbols, kJpegAcChrominance.symbolCount,
                       &ac_[1]);

  // Rounded up to whole MCUs: a colour width of 1700 gives (1700 + 15) / 16 = 107 MCUs, a luma
  // stride of 1712 and a chroma stride of 856.
  mcusPerRow_ = static_cast<int>((width + 8 * maxH_ - 1) / (8 * maxH_));
  for (int c = 0; c < components_; ++c) {
    Component& k = comp_[c];
    k.h = k.v = c == 0 ? maxH_ : 1;
    k.table = c == 0 ? 0 : 1;
    k.stride = 8 * k.h * mcusPerRow_;
    k.samples.assign(static_cast<std::size_t>(k.stride) * 8 * k.v, 255);
    k.dcPredictor = 0;
  }
  ClearMcuRow();

  HeaderWriter w(out);
  w.Marker(0xD8);
  w.Marker(0xE0);
  w.U16(16);
  for (char ch : {'J', 'F', 'I', 'F', '\0'}) w.U8(ch);
  w.U16(0x0100);
  w.U8(1);  // dots per inch
  w.U16(WholeDpi(xRes));
  w.U16(WholeDpi(yRes));
  w.U8(0);
  w.U8(0);

  w.Marker(0xC0);
  w.U16(8 + 3 * components_);
  w.U8(8);
  w.U16(heightOpen_ ? kOpenHeight : static_cast<int>(rows));
  w.U16(static_cast<int>(width));
  w.U8(components_);
  for (int c = 0; c < components_; ++c) {
    // The scan header below must name the components by these same numbers.
    w.U8(c);
    w.U8((comp_[c].h << 4) | comp_[c].v);
    w.U8(comp_[c].table);
  }

  for (int t = 0; t < (components_ == 1 ? 1 : 2); ++t) {
    w.Marker(0xDB);
    w.U16(2 + 65);
    w.U8(t);
    // The same values built quant_[t], so the decoder multiplies by what the coder divided by.
    for (std::uint8_t q : t == 0 ? luma : chroma) w.U8(q);
  }

  w.Marker(0xC4);
  // Per table 16 counts and the id, then 12 DC or 162 AC symbols: 208 bytes for one component, 416
  // for three.
  const int huffmanBytes = components_ == 1 ? (17 + 12) + (17 + 162) : 2 * ((17 + 12) + (17 + 162));
  w.U16(2 + huffmanBytes);
  WriteHuffman(w, 0x00, kJpegDcLuminance);
  WriteHuffman(w, 0x10, kJpegAcLuminance);
  if (components_ == 3) {
    WriteHuffman(w, 0x01, kJpegDcChrominance);
    WriteHuffman(w, 0x11, kJpegAcChrominance);
  }

  w.Marker(0xDA);
  w.U16(6 + 2 * components_);
  w.U8(components_);
  for (int c = 0; c < components_; ++c) {
    w.U8(c);
    w.U8(c == 0 ? 0x00 : 0x11);
  }
  w.U8(0);
  w.U8(63);
  w.U8(0);
  writer_.Reset();
  *produced = w.size();
  return 0;
}

// Refilling with 255 keeps samples of the previous MCU row out of a short row or a partial last
// MCU row. Call it only when all MCUs of the row are coded.
void JpegEncoder::ClearMcuRow() {
  for (int c = 0; c < components_; ++c) std::fill(comp_[c].samples.begin(), comp_[c].samples.end(), 255);
  rowsInMcuRow_ = 0;
  mcuRowFull_ = false;
  nextMcu_ = 0;
}

void JpegEncoder::TakeInterleavedRow(const std::uint8_t* in, std::size_t inLen) {
  const int r = rowsInMcuRow_;
  // A short input row fills only its own pixels; the rest stay at 255.
  const std::size_t pixels = std::min<std::size_t>(width_, inLen / components_);
  if (components_ == 1) {
    std::memcpy(comp_[0].samples.data() + static_cast<std::size_t>(r) * comp_[0].stride, in, pixels);
    return;
  }
  std::uint8_t* y = comp_[0].samples.data() + static_cast<std::size_t>(r) * comp_[0].stride;
  for (std::size_t x = 0; x < pixels; ++x) y[x] = in[3 * x];
  // Chroma at half the rate both ways: the first row of each pair and the
  // left sample of each pair of columns.
  if (r % maxV_ != 0) return;
  std::uint8_t* cb = comp_[1].samples.data() + static_cast<std::size_t>(r / maxV_) * comp_[1].stride;
  std::uint8_t* cr = comp_[2].samples.data() + static_cast<std::size_t>(r / maxV_) * comp_[2].stride;
  // An odd width still gives its last column a chroma sample: 5 pixels fill 3.
  for (std::size_t x = 0; x < pixels; x += 2) {
    cb[x / 2] = in[3 * x + 1];
    cr[x / 2] = in[3 * x + 2];
  }
}

void JpegEncoder::TakeSubsampledRows(const std::uint8_t* in, std::size_t inLen) {
  // Per pair of columns: Y upper left, upper right, lower left, lower right, Cb, Cr.
  const int r = rowsInMcuRow_;
  std::uint8_t* y0 = comp_[0].samples.data() + static_cast<std::size_t>(r) * comp_[0].stride;
  std::uint8_t* y1 = y0 + comp_[0].stride;
  std::uint8_t* cb = comp_[1].samples.data() + static_cast<std::size_t>(r / 2) * comp_[1].stride;
  std::uint8_t* cr = comp_[2].samples.data() + static_cast<std::size_t>(r / 2) * comp_[2].stride;
  // With an odd width the last unit writes one luma column past the width, which still lies within
  // the stride, a multiple of 16.
  const std::size_t units = std::min<std::size_t>((width_ + 1) / 2, inLen / 6);
  for (std::size_t u = 0; u < units; ++u) {
    const std::uint8_t* p = in + 6 * u;
    y0[2 * u] = p[0];
    y0[2 * u + 1] = p[1];
    y1[2 * u] = p[2];
    y1[2 * u + 1] = p[3];
    cb[u] = p[4];
    cr[u] = p[5];
  }
}

void JpegEncoder::EncodeBlock(Component& c, const std::uint8_t* samples) {
  std::int32_t coefficients[64];
  std::int16_t zz[64];
  JpegForwardDct(samples, c.stride, coefficients);
  quant_[c.table].Quantize(coefficients, zz);
  const JpegEncodeTable& dc = dc_[c.table];
  const JpegEncodeTable& ac = ac_[c.table];

  // The code tables reach 11 bits for DC differences and 10 for AC values.
  const int diff = std::clamp(zz[0] - c.dcPredictor, -2047, 2047);
  // Advances by the clamped difference, not to zz[0], so that it stays equal to the decoder's
  // predictor and a clamped step is made up in later blocks.
  c.dcPredictor += diff;
  const int dcSize = std::bit_width(static_cast<unsigned>(diff < 0 ? -diff : diff));
  writer_.Put(dc.code[dcSize], dc.size[dcSize]);
  // Negative values go out less one: -5 has size 3 and -6 ends in the bits 010, which the decoder
  // reads as 2 - 8 + 1 = -5.
  if (dcSize) writer_.Put(static_cast<std::uint32_t>(diff < 0 ? diff - 1 : diff), dcSize);

  int run = 0;
  for (int i = 1; i < 64; ++i) {
    const int v = std::clamp<int>(zz[i], -1023, 1023);
    if (v == 0) {
      ++run;
      continue;
    }
    // A symbol has room for runs up to 15, so each 0xF0 stands for 16 zeros: a run of 35 takes two
    // and leaves 3. Zeros at the block's end never get here; the end-of-block code covers them.
    while (run >= 16) {
      writer_.Put(ac.code[0xF0], ac.size[0xF0]);
      run -= 16;
    }
    const int size = std::bit_width(static_cast<unsigned>(v < 0 ? -v : v));
    const int symbol = (run << 4) | size;
    writer_.Put(ac.code[symbol], ac.size[symbol]);
    writer_.Put(static_cast<std::uint32_t>(v < 0 ? v - 1 : v), size);
    run = 0;
  }
  // A block whose last coefficient is nonzero leaves run at 0 and needs no end-of-block code,
  // unless the decoder is set to expect one always.
  if (run > 0 || alwaysEob_) writer_.Put(ac.code[0x00], ac.size[0x00]);
}

bool JpegEncoder::EncodePendingMcus() {
  while (nextMcu_ < mcusPerRow_) {
    // Tested before an MCU is begun, since coding a block moves the DC predictor and cannot be
    // repeated.
    if (writer_.room() < kMcuRoom) return false;
    for (int c = 0; c < components_; ++c) {
      Component& k = comp_[c];
      for (int by = 0; by < k.v; ++by)
        for (int bx = 0; bx < k.h; ++bx)
          EncodeBlock(k, k.samples.data() + static_cast<std::size_t>(8 * by) * k.stride +
                             8 * (nextMcu_ * k.h + bx));
    }
    writer_.FlushWhole();
    ++nextMcu_;
  }
  ClearMcuRow();
  return true;
}

std::uint32_t JpegEncoder::EncodeRow(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out,
                                     std::size_t cap, std::size_t* consumed, std::size_t* produced) {
  writer_.Begin(out, cap);
  *consumed = 0;
  std::uint32_t flags = 0;
  const int mcuRows = 8 * maxV_;
  // Pending MCUs go first: the buffer is full, and another row would be stored past its end.
  // Nothing is consumed if they do not all fit, so the caller must offer the same input again.
  if (mcuRowFull_ && !EncodePendingMcus()) {
    *produced = writer_.written();
    return 0;  // the row waits until the output has room
  }
  if (inLen == 0) {
    if (finished_) {
      *produced = 0;
      return kRowFinished;
    }
    if (rowsInMcuRow_ > 0) {
      // A partial MCU row is coded whole; its missing rows stay at 255.
      rowsCounted_ += static_cast<std::uint32_t>(mcuRows - rowsInMcuRow_);
      mcuRowFull_ = true;
      if (!EncodePendingMcus()) {
        *produced = writer_.written();
        return 0;
      }
    }
    // The decoder accepts a marker only after fill bits that are all 1.
    writer_.PadWithOnes();
    writer_.Raw(0xFF);
    writer_.Raw(0xD9);
    finished_ = true;
    *produced = writer_.written();
    return kRowFinished;
  }
  if (subsampledInput_ && components_ == 3) {
    // One call brings two image rows here, so rowsInMcuRow_ stays even.
    TakeSubsampledRows(in, inLen);
    rowsInMcuRow_ += maxV_;
    rowsCounted_ += static_cast<std::uint32_t>(maxV_);
  } else {
    TakeInterleavedRow(in, inLen);
    rowsInMcuRow_ += 1;
    rowsCounted_ += 1;
  }
  *consumed = inLen;
  flags = kRowProduced | kRowComplete;
  if (rowsInMcuRow_ >= mcuRows) {
    mcuRowFull_ = true;
    nextMcu_ = 0;
    // The result can be ignored: the row is already copied and so consumed, and if room ran out
    // mcuRowFull_ stays set for the next call to go on.
    EncodePendingMcus();
  }
  *produced = writer_.written();
  return flags;
}

}  // namespace codecbox
