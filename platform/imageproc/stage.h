// One step of a pipeline as the processor runs it: bytes in, bytes out to the
// next stage, with the step's peeks called on both sides. A stage learns its
// input traits in Begin and passes its output traits on once it knows them
// (a decoder after its header). Faults are set on the shared context, never
// thrown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/imageproc/imageproc.h"

namespace imageproc {

struct Context {
  IpHandle handle = 0;
  WORD faults = 0;  // kIpEventDataError, kIpEventFatal
};

class Stage {
 public:
  virtual ~Stage() = default;
  void Attach(Context* context, Stage* next, IpPeek read_peek, IpPeek write_peek) {
    context_ = context;
    next_ = next;
    read_peek_ = read_peek;
    write_peek_ = write_peek;
  }
  // The traits of the input; a stage that knows its output traits passes
  // them on with BeginNext.
  virtual void Begin(const IpTraits& in) = 0;
  void Feed(const std::uint8_t* bytes, std::size_t count, DWORD position) {
    if (read_peek_ && count) read_peek_(context_->handle, &in_, static_cast<DWORD>(count), bytes, position);
    Put(bytes, count, position);
  }
  // The end of the input page.
  virtual void End() { EndNext(); }
  bool begun() const { return begun_; }
  // False for a decoder, whose input's header gives its traits.
  virtual bool NeedsTraits() const { return true; }
  const IpTraits& out() const { return out_; }

 protected:
  virtual void Put(const std::uint8_t* bytes, std::size_t count, DWORD position) = 0;
  void BeginNext(const IpTraits& out) {
    out_ = out;
    begun_ = true;
    if (next_) next_->Begin(out);
  }
  // Writes at the stage's running position.
  void Emit(const std::uint8_t* bytes, std::size_t count) {
    EmitAt(bytes, count, position_);
    position_ += static_cast<DWORD>(count);
  }
  // Writes at a position of its own (a header written again).
  void EmitAt(const std::uint8_t* bytes, std::size_t count, DWORD position) {
    if (write_peek_ && count) write_peek_(context_->handle, &out_, static_cast<DWORD>(count), bytes, position);
    if (next_) next_->Feed(bytes, count, position);
  }
  void EndNext() {
    if (next_) next_->End();
  }
  void Fail(WORD fault) { context_->faults |= fault; }
  bool failed() const { return context_->faults != 0; }

  IpTraits in_{};
  IpTraits out_{};
  Context* context_ = nullptr;

 private:
  Stage* next_ = nullptr;
  IpPeek read_peek_ = nullptr;
  IpPeek write_peek_ = nullptr;
  bool begun_ = false;
  DWORD position_ = 0;
};

// Bytes per row of `pixels` of `bits` each, whole bytes.
inline std::size_t RowBytes(const IpTraits& t) {
  return (static_cast<std::size_t>(t.pixels) * static_cast<std::size_t>(t.bits) + 7) / 8;
}
// Traits a row stage can work with: sane widths and depths.
bool RowTraitsUsable(const IpTraits& t);
// The most rows a page has: the stored page formats count rows in 16 bits
// (65535 rows are 109 inches at 600 dpi). A stage that makes more rows than
// it takes stops there.
inline constexpr LONG kMaxRows = 65535;

// A stage that works a row at a time: input is gathered into rows of the
// input traits; a partial row at the end is padded with zero bytes.
class RowStage : public Stage {
 public:
  void Begin(const IpTraits& in) override;
  void End() override;

 protected:
  // The output traits for the input; false refuses the input (fatal).
  virtual bool Configure(const IpTraits& in, IpTraits* out) = 0;
  virtual void Row(const std::uint8_t* row) = 0;
  virtual void Finish() {}
  void Put(const std::uint8_t* bytes, std::size_t count, DWORD position) override;
  std::size_t in_row_bytes_ = 0;

 private:
  std::vector<std::uint8_t> partial_;
  bool usable_ = false;
};

// An encoder of a whole image: gathers the rows and codes them at the end,
// passing the coded stream on in one piece.
class ImageEncoder : public RowStage {
 protected:
  // The coded stream of the gathered rows; false fails the pipeline.
  virtual bool Encode(std::vector<std::uint8_t>* coded) = 0;
  void Row(const std::uint8_t* row) override {
    rows_.insert(rows_.end(), row, row + in_row_bytes_);
    ++row_count_;
  }
  void Finish() override {
    if (row_count_ == 0) return;
    std::vector<std::uint8_t> coded;
    if (!Encode(&coded)) return Fail(kIpEventFatal);
    Emit(coded.data(), coded.size());
  }
  std::vector<std::uint8_t> rows_;
  LONG row_count_ = 0;
};

// A decoder of a file image: keeps its input (at most kMaxImageBytes) and
// decodes it at the end. Its output traits are known once the header has
// arrived (ParseHeader), so the rest of the pipeline begins early.
class ImageDecoder : public Stage {
 public:
  static constexpr std::size_t kMaxImageBytes = 64u << 20;
  bool NeedsTraits() const override { return false; }
  void Begin(const IpTraits& in) override { in_ = in; }
  void End() override;

 protected:
  void Put(const std::uint8_t* bytes, std::size_t count, DWORD position) override;
  // The output traits from the image's first bytes: true once known (or
  // the image is refused, a fault set); false while more bytes are needed.
  virtual bool ParseHeader(const std::vector<std::uint8_t>& image, IpTraits* out) = 0;
  // Decodes the whole image, emitting its rows.
  virtual void Decode(const std::vector<std::uint8_t>& image) = 0;
  // The caller's resolution when it set one, else the image's own.
  void ApplyResolution(IpTraits* out, LONG x_dpi, LONG y_dpi) const;

 private:
  std::vector<std::uint8_t> image_;
  bool header_ = false;
};

// The stages by transform code; null for a code this processor does not run.
std::unique_ptr<Stage> MakeStage(const IpStep& step);
std::unique_ptr<Stage> MakeOutsideStage(const IpStep& step);

}  // namespace imageproc
