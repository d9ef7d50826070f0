// A step that runs a transform of another module through its transform table.
#include "platform/imageproc/stage.h"

namespace imageproc {
namespace {

class OutsideStage : public Stage {
 public:
  explicit OutsideStage(const IpStep& step) : table_(step.xform) {
    for (int i = 0; i < 8; ++i) params_[i] = step.params[i];
  }
  ~OutsideStage() override {
    if (state_) table_->close(state_);
  }
  void Begin(const IpTraits& in) override {
    in_ = in;
    IpTraits out = in;
    if (table_->open(params_, &in, &out, &state_) != kIpOk) return Fail(kIpEventFatal);
    opened_ = true;
    BeginNext(out);
  }
  void End() override {
    if (opened_ && !failed() && table_->finish(state_, Sink, this) != kIpOk) Fail(kIpEventDataError);
    EndNext();
  }

 protected:
  void Put(const std::uint8_t* bytes, std::size_t count, DWORD) override {
    if (!opened_ || failed()) return;
    if (table_->write(state_, bytes, static_cast<DWORD>(count), Sink, this) != kIpOk) Fail(kIpEventDataError);
  }

 private:
  static void Sink(void* data, const BYTE* bytes, DWORD count) { static_cast<OutsideStage*>(data)->Emit(bytes, count); }

  const IpXformTable* table_;
  DWORD params_[8];
  void* state_ = nullptr;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<Stage> MakeOutsideStage(const IpStep& step) {
  const IpXformTable* t = step.xform;
  if (t->size != kIpXformTableSize || t->version != kIpXformTableVersion || !t->open || !t->write || !t->finish ||
      !t->close) {
    return nullptr;
  }
  return std::make_unique<OutsideStage>(step);
}

}  // namespace imageproc
