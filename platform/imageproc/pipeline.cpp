// Running a pipeline: input bytes go through the stages at once; output
// waits until the caller gives room for it, a piece at a time, each with its
// file position. The input's end flushes every stage; once all output has
// been handed out the page and the conversion end.
#include "platform/imageproc/pipeline.h"

#include <algorithm>
#include <cstring>

namespace imageproc {

class Pipeline::Sink : public Stage {
 public:
  explicit Sink(Pipeline* owner) : owner_(owner) {}
  void Begin(const IpTraits& in) override {
    in_ = in;
    BeginNext(in);
  }

 protected:
  void Put(const std::uint8_t* bytes, std::size_t count, DWORD position) override {
    owner_->Take(bytes, count, position);
  }

 private:
  Pipeline* owner_;
};

std::unique_ptr<Pipeline> Pipeline::Make(IpHandle handle, const IpStep* steps, WORD count) {
  auto pipeline = std::make_unique<Pipeline>();
  pipeline->context_.handle = handle;
  // The steps are read here, once: the caller may change its list afterwards.
  for (WORD i = 0; i < count; ++i) {
    std::unique_ptr<Stage> stage = steps[i].xform ? MakeOutsideStage(steps[i]) : MakeStage(steps[i]);
    if (!stage) return nullptr;
    pipeline->stages_.push_back(std::move(stage));
  }
  pipeline->stages_.push_back(std::make_unique<Sink>(pipeline.get()));
  for (std::size_t i = 0; i + 1 < pipeline->stages_.size(); ++i) {
    pipeline->stages_[i]->Attach(&pipeline->context_, pipeline->stages_[i + 1].get(), steps[i].read_peek,
                                 steps[i].write_peek);
  }
  pipeline->stages_.back()->Attach(&pipeline->context_, nullptr, nullptr, nullptr);
  return pipeline;
}

void Pipeline::SetInputTraits(const IpTraits& traits) {
  input_ = traits;
  input_set_ = true;
}

void Pipeline::SetResolution(LONG x, LONG y) {
  x_resolution_ = x;
  y_resolution_ = y;
}

bool Pipeline::HeaderParsed() const { return stages_.back()->begun(); }

const IpTraits* Pipeline::InputTraits() const {
  if (!HeaderParsed()) return nullptr;
  // A decoder's input is described by what its header gave.
  return stages_.front()->NeedsTraits() ? &input_ : &stages_.front()->out();
}
const IpTraits* Pipeline::OutputTraits() const { return HeaderParsed() ? &stages_.back()->out() : nullptr; }

void Pipeline::Take(const std::uint8_t* bytes, std::size_t count, DWORD position) {
  if (!pending_.empty()) {
    Piece& last = pending_.back();
    if (last.position + last.bytes.size() == position) {
      last.bytes.insert(last.bytes.end(), bytes, bytes + count);
      return;
    }
  }
  pending_.push_back(Piece{position, std::vector<std::uint8_t>(bytes, bytes + count)});
}

void Pipeline::HandOut(DWORD space, BYTE* output, DWORD* produced, DWORD* output_position) {
  if (!output) {
    pending_.clear();  // a pipeline fed for its peeks produces nothing
    return;
  }
  if (pending_.empty() || space == 0) return;
  Piece& piece = pending_.front();
  std::size_t n = std::min<std::size_t>(space, piece.bytes.size() - piece.taken);
  std::memcpy(output, piece.bytes.data() + piece.taken, n);
  *produced = static_cast<DWORD>(n);
  *output_position = piece.position + static_cast<DWORD>(piece.taken);
  piece.taken += n;
  if (piece.taken == piece.bytes.size()) {
    pending_.pop_front();
  } else if (piece.taken >= piece.bytes.size() / 2) {
    // Drop what has gone once it is half the piece: each byte moves at most
    // about once more, however small the caller's parts.
    piece.bytes.erase(piece.bytes.begin(), piece.bytes.begin() + static_cast<std::ptrdiff_t>(piece.taken));
    piece.position += static_cast<DWORD>(piece.taken);
    piece.taken = 0;
  }
}

WORD Pipeline::Convert(DWORD available, const BYTE* input, DWORD* used, DWORD* next_position, DWORD space,
                       BYTE* output, DWORD* produced, DWORD* output_position) {
  *used = 0;
  *produced = 0;
  *output_position = 0;
  *next_position = input_position_;
  if (done_) return kIpEventDone;
  WORD events = 0;
  if (!begun_) {
    // Input without a header takes the traits the caller set; a decoder
    // takes its image's own, but for a resolution the caller set.
    bool decoder = !stages_.front()->NeedsTraits();
    if (!input_set_ && !decoder) return kIpEventFatal;
    IpTraits traits = decoder ? IpTraits{} : input_;
    if (x_resolution_) traits.x_resolution = x_resolution_;
    if (y_resolution_) traits.y_resolution = y_resolution_;
    input_ = traits;
    begun_ = true;
    stages_.front()->Begin(traits);
  }
  if (HeaderParsed() && !header_reported_) {
    header_reported_ = true;
    events |= kIpEventHeader;
    // A caller that asked for the header gets it before any input is used.
    if (mask_ & kIpEventHeader) return events | context_.faults;
  }
  if (!context_.faults) {
    if (input && available) {
      stages_.front()->Feed(input, available, input_position_);
      *used = available;
      input_position_ += available;
    } else if (!input && !input_ended_) {
      input_ended_ = true;
      stages_.front()->End();
    }
  }
  *next_position = input_position_;
  if (HeaderParsed() && !header_reported_) {
    header_reported_ = true;
    events |= kIpEventHeader;
    if (mask_ & kIpEventHeader) return static_cast<WORD>(events | context_.faults);
  }
  // Faults are always reported, whatever the mask.
  if (context_.faults) return static_cast<WORD>((events & mask_) | context_.faults);
  HandOut(space, output, produced, output_position);
  if (input_ended_ && pending_.empty()) {
    done_ = true;
    events |= kIpEventEndPage | kIpEventDone;
  }
  return static_cast<WORD>(events & mask_);
}

}  // namespace imageproc
