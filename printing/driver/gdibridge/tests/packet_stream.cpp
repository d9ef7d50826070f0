// The stream reader: packet sizes from their identifiers and size fields,
// calls gathered as the dispatcher gathers them.
#include "printing/driver/gdibridge/tests/packet_stream.h"

#include <algorithm>
#include <map>

namespace gdibridge_test {
namespace {

// Recorded writes are turned back into calls, and breaches of the framing are collected as text so
// that reading can go on after one. ReadStream passes the writes in order to one Reader, which
// keeps the open call, the surface chunks still owed and whether the mark has been seen. Take cuts
// a write into packets, TakeChunk adds raw bytes to the surface, and Finish moves the completed
// call into the Stream. The functions after ReadStream work on packets and calls already read, so
// a test can compare the sub-blocks announced with those that came.
constexpr std::uint32_t kMarker = 0x19283746;
constexpr std::uint32_t kChunk = 262144;

// Put together byte by byte because fields lie at unaligned offsets, such as the clip size at 9;
// the result does not depend on the host's byte order.
std::uint32_t Load32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// An abort counts as a sub-block because it arrives inside a call: it is no second main packet,
// and a call that starts with one is a fault.
bool IsSubBlock(std::uint32_t id) {
  return id == block::kClip || id == block::kPath || id == block::kSurface || id == block::kLineAttrs ||
         id == block::kAbort;
}

// The size of the packet at `p`, from its identifier and its own size
// fields; 0 when the identifier is unknown or the bytes do not reach them.
std::size_t SizeOf(std::uint32_t id, const std::uint8_t* p, std::size_t available) {
  auto need = [&](std::size_t n) { return available >= n; };
  switch (id) {
    case block::kBitBlt: return 88;
    case block::kStrokeAndFill: return 52;
    case block::kStroke:
    case block::kFill:
    case block::kCopyBits: return 40;
    // The size a packet states is passed on as it is; Take compares it with the bytes left in the
    // write.
    case block::kClip: return need(13) ? Load32(p + 9) : 0;
    case block::kPath: return need(12) ? Load32(p + 8) : 0;
    // The 16-bit count at 36 adds 4 bytes each, with a floor of 50: counts 0 to 2 give 50, and 3
    // gives 54.
    case block::kSurface: return need(38) ? std::max<std::size_t>(50, 42 + 4 * (p[36] | (p[37] << 8))) : 0;
    // The count is widened before the multiplication so that a huge one does not wrap in 32 bits
    // where size_t is wider. Counts 0 and 1 both give 20.
    case block::kLineAttrs: return need(12) ? std::max<std::size_t>(20, 16 + 4 * std::size_t{Load32(p + 8)}) : 0;
    case block::kBrush: return 20;
    case block::kStretchBlt: return 112;
    case block::kPaint: return 32;
    case block::kLineTo: return 56;
    case block::kStartDoc: return 1360;
    case block::kStartPage:
    case block::kStartBanding:
    case block::kNextBand:
    case block::kAbort: return 4;
    case block::kError: return 12;
    case block::kTextOut: return need(8) ? Load32(p + 4) : 0;
    case block::kFontQuery: return 68;
    default: return 0;
  }
}

const char* NameOf(std::uint32_t id) {
  static const std::map<std::uint32_t, const char*> names = {
      {block::kBitBlt, "BITBLT"},         {block::kStrokeAndFill, "STROKEANDFILLPATH"},
      {block::kStroke, "STROKEPATH"},     {block::kFill, "FILLPATH"},
      {block::kClip, "CLIP"},             {block::kPath, "PATH"},
      {block::kSurface, "SURFACE"},       {block::kLineAttrs, "LINEATTRS"},
      {block::kBrush, "BRUSH"},           {block::kStretchBlt, "STRETCHBLT"},
      {block::kPaint, "PAINT"},           {block::kLineTo, "LINETO"},
      {block::kCopyBits, "COPYBITS"},     {block::kStartDoc, "STARTDOC"},
      {block::kStartPage, "STARTPAGE"},   {block::kStartBanding, "STARTBANDING"},
      {block::kNextBand, "NEXTBAND"},     {block::kError, "ERROR"},
      {block::kAbort, "ABORTCALL"},       {block::kTextOut, "TEXTOUT"},
      {block::kFontQuery, "FONTQUERY"}};
  auto it = names.find(id);
  return it == names.end() ? "?" : it->second;
}

class Reader {
 public:
  explicit Reader(Stream& out) : out_(out) {}

  void Take(std::size_t index, const std::vector<std::uint8_t>& w) {
    index_ = index;
    if (w.empty()) return Fault("an empty write");
    // Chunks are raw bits without a header, so this comes before any decoding; their first bytes
    // could look like an identifier or a mark.
    if (chunks_left_ > 0) return TakeChunk(w);
    const std::uint32_t first = Load32(w.data());
    const bool marked = (first & block::kLast) != 0;
    // An error packet stands outside the calls: it is taken before a call is opened, and one
    // already open stays as it was.
    if (w.size() == 12 && (first & ~block::kLast) == block::kError && Load32(w.data() + 8) == kMarker) {
      out_.errors.push_back(static_cast<std::int32_t>(Load32(w.data() + 4)));
      if (!marked) Fault("an error packet without the mark");
      return;
    }
    // Without the mark a call stays open, so the packets of later writes are added to it.
    if (!open_) {
      call_ = Call{};
      call_.first_write = index;
      open_ = true;
    }
    ++call_.writes;
    for (std::size_t at = 0; at < w.size();) {
      const std::uint32_t word = Load32(w.data() + at);
      const std::uint32_t id = word & ~block::kLast;
      if (at > 0 && (word & block::kLast)) Fault("a mark on a packet that does not start its write");
      if (call_.packets.empty() && IsSubBlock(id)) Fault(std::string("a call that starts with ") + NameOf(id));
      if (!call_.packets.empty() && !IsSubBlock(id)) Fault(std::string("a second main packet: ") + NameOf(id));
      std::size_t size = SizeOf(id, w.data() + at, w.size() - at);
      // An unknown identifier gives size 0, which would keep the loop on the same byte forever.
      // Returning here also skips the finish below, so the call stays open.
      if (size < 4 || at + size > w.size()) return Fault(std::string("a packet that does not fit its write: ") + NameOf(id));
      Packet p;
      p.id = id;
      p.bytes.assign(w.begin() + static_cast<std::ptrdiff_t>(at), w.begin() + static_cast<std::ptrdiff_t>(at + size));
      if (id == block::kAbort) call_.aborted = true;
      call_.packets.push_back(std::move(p));
      at += size;
      if (id == block::kSurface) {
        if (at != w.size()) Fault("packets after a surface header in its write");
        chunks_left_ = call_.packets.back().U32(38);
      }
    }
    if (marked) {
      // The mark comes with the surface header, before its bits. With 2 chunks owed, the call ends
      // at the second write after the marked one.
      if (chunks_left_ > 0) finish_after_chunks_ = true;
      else Finish();
    }
  }

  void End() { out_.call_open = open_; }

 private:
  void TakeChunk(const std::vector<std::uint8_t>& w) {
    Packet& surface = call_.packets.back();
    --chunks_left_;
    ++call_.writes;
    surface.bits.insert(surface.bits.end(), w.begin(), w.end());
    surface.chunk_sizes.push_back(static_cast<std::uint32_t>(w.size()));
    // The count has already been lowered, so the last chunk is exempt: 600000 bytes come as
    // 262144, 262144 and 75712.
    if (chunks_left_ > 0 && w.size() != kChunk) Fault("a chunk before the last that is not 262144 bytes");
    if (chunks_left_ == 0) {
      if (surface.bits.size() != surface.U32(12)) Fault("chunks that do not add up to the surface's size");
      if (finish_after_chunks_) Finish();
    }
  }
  void Finish() {
    // The moved-from call is replaced by a fresh one, and the pending finish is dropped so that it
    // cannot end the next call early.
    out_.calls.push_back(std::move(call_));
    call_ = Call{};
    open_ = false;
    finish_after_chunks_ = false;
  }
  void Fault(const std::string& what) { out_.faults.push_back("write " + std::to_string(index_) + ": " + what); }

  Stream& out_;
  Call call_;
  bool open_ = false;
  std::uint32_t chunks_left_ = 0;
  bool finish_after_chunks_ = false;
  std::size_t index_ = 0;
};

}  // namespace

// A field beyond the packet's bytes reads as 0, which AnnouncedSubBlocks takes as not announced.
std::uint32_t Packet::U32(std::size_t at) const { return at + 4 <= bytes.size() ? Load32(bytes.data() + at) : 0; }
std::uint16_t Packet::U16(std::size_t at) const {
  return at + 2 <= bytes.size() ? static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)) : 0;
}

std::vector<std::uint32_t> Call::SubBlocks() const {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 1; i < packets.size(); ++i) {
    std::uint32_t id = packets[i].id;
    // Only clips and paths are folded. CLIP, CLIP, SURFACE, SURFACE becomes CLIP, SURFACE,
    // SURFACE, since each surface is announced by a field of its own.
    bool run = (id == block::kClip || id == block::kPath) && !out.empty() && out.back() == id;
    if (!run) out.push_back(id);
  }
  return out;
}

Stream ReadStream(const std::vector<gdibridge::RecordedWrite>& writes) {
  Stream out;
  Reader reader(out);
  for (std::size_t i = 0; i < writes.size(); ++i) reader.Take(i, writes[i].bytes);
  reader.End();
  return out;
}

std::vector<std::uint32_t> AnnouncedSubBlocks(const Packet& m) {
  std::vector<std::uint32_t> out;
  auto add = [&](bool present, std::uint32_t id) {
    if (present) out.push_back(id);
  };
  switch (m.id) {
    case block::kBitBlt:
    case block::kStretchBlt:
      // The order of these lines is the order expected in the stream, not that of the fields: clip
      // at 12, then the surfaces at 8 and 4.
      add(m.U32(12), block::kClip);
      add(m.U32(8), block::kSurface);
      add(m.U32(4), block::kSurface);
      break;
    case block::kCopyBits:
      add(m.U32(4), block::kClip);
      add(true, block::kSurface);
      break;
    case block::kFill:
      add(m.U32(4), block::kPath);
      add(m.U32(8), block::kClip);
      break;
    case block::kStroke:
      add(m.U32(32), block::kLineAttrs);
      add(m.U32(4), block::kPath);
      add(m.U32(8), block::kClip);
      break;
    case block::kStrokeAndFill:
      add(m.U32(20), block::kLineAttrs);
      add(m.U32(4), block::kPath);
      add(m.U32(8), block::kClip);
      break;
    case block::kLineTo:
    case block::kPaint: add(m.U32(4), block::kClip); break;
    case block::kBrush:
      // The field at 4 is a number here rather than a flag; values below 6 announce no surface.
      add(m.U32(4) >= 6, block::kSurface);
      add(m.U32(16), block::kSurface);
      break;
    case block::kTextOut: add(m.U32(8), block::kClip); break;
    default: break;
  }
  return out;
}

Plays SplitPlays(const std::vector<Call>& calls) {
  Plays plays;
  std::size_t i = 0;
  while (i < calls.size() && calls[i].Id() != block::kStartBanding) ++i;
  std::vector<Call>* into = &plays.first;
  // Starts after the STARTBANDING call. Without one, the index is already past the end and both
  // plays stay empty. The first NEXTBAND switches to the second play and the next one ends it.
  for (++i; i < calls.size(); ++i) {
    if (calls[i].Id() == block::kNextBand) {
      if (into == &plays.second) break;
      into = &plays.second;
      continue;
    }
    into->push_back(calls[i]);
  }
  return plays;
}

std::string Describe(const Call& call) {
  std::string out = call.packets.empty() ? "(empty)" : NameOf(call.Id());
  out += "[";
  // Each name is followed by a comma, the last too, as in "FILLPATH[PATH,CLIP,]".
  for (std::uint32_t id : call.SubBlocks()) out += std::string(NameOf(id)) + ",";
  return out + "]";
}

}  // namespace gdibridge_test
