// The stand-in peeks of the colour copy processor: one function per step
// and direction, which finds the caller's peek of the calling pipeline.
#include "platform/colorpcl/copy_peeks.h"

#include <array>
#include <map>
#include <mutex>
#include <utility>

namespace colorpcl {
namespace {

struct Registered {
  IpHandle outer = 0;
  CallerPeeks peeks;
};

struct Registry {
  std::mutex lock;
  std::map<IpHandle, Registered> by_inner;
};

Registry& TheRegistry() {
  // Lives while this module is loaded.
  static Registry registry;
  return registry;
}

// The lock is not held while the caller's peek runs: a peek may feed a
// chained pipeline of this processor, whose own peeks come back here.
template <std::size_t Step, bool Write>
void StandIn(IpHandle inner, const IpTraits* traits, DWORD count, const BYTE* buffer, DWORD position) {
  IpPeek peek = nullptr;
  IpHandle outer = 0;
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    auto found = r.by_inner.find(inner);
    if (found == r.by_inner.end()) return;
    const std::vector<IpPeek>& list = Write ? found->second.peeks.write : found->second.peeks.read;
    if (Step < list.size()) peek = list[Step];
    outer = found->second.outer;
  }
  if (peek) peek(outer, traits, count, buffer, position);
}

template <bool Write, std::size_t... Steps>
constexpr std::array<IpPeek, sizeof...(Steps)> StandIns(std::index_sequence<Steps...>) {
  return {StandIn<Steps, Write>...};
}

constexpr auto kReadStandIns = StandIns<false>(std::make_index_sequence<kMaxPeekSteps>{});
constexpr auto kWriteStandIns = StandIns<true>(std::make_index_sequence<kMaxPeekSteps>{});

}  // namespace

bool StandInPeeks(std::vector<IpStep>& steps, CallerPeeks& kept) {
  if (steps.size() > kMaxPeekSteps) return false;
  kept.read.assign(steps.size(), nullptr);
  kept.write.assign(steps.size(), nullptr);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    kept.read[i] = steps[i].read_peek;
    kept.write[i] = steps[i].write_peek;
    if (steps[i].read_peek) steps[i].read_peek = kReadStandIns[i];
    if (steps[i].write_peek) steps[i].write_peek = kWriteStandIns[i];
  }
  return true;
}

void RegisterPeeks(IpHandle inner, IpHandle outer, CallerPeeks kept) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.by_inner[inner] = Registered{outer, std::move(kept)};
}

void ForgetPeeks(IpHandle inner) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.by_inner.erase(inner);
}

}  // namespace colorpcl
