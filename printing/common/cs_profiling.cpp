#include "printing/common/cs_profiling.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/windows.h"
#include "printing/common/clock.h"
#include "printing/common/profiling_switch.h"

CSWatch::CSWatch() = default;
CSWatch::~CSWatch() = default;

void CSWatch::Start() {
  startedAt_ = basekit_internal::TickCount();
  running_ = true;
}

void CSWatch::Stop() {
  if (!running_) return;
  accumulated_ += basekit_internal::TickCount() - startedAt_;
  running_ = false;
}

void CSWatch::Reset() {
  accumulated_ = 0;
  running_ = false;
}

std::uint32_t CSWatch::Elapsed() const {
  return running_ ? accumulated_ + (basekit_internal::TickCount() - startedAt_) : accumulated_;
}

namespace {
bool ValidSlot(int slot) { return slot >= 0 && slot < kCSQXAWatchSlots; }
}  // namespace

CSQXAWatch::CSQXAWatch() = default;

void CSQXAWatch::AverageEventStart(int slot) {
  if (ValidSlot(slot)) slots_[slot].start = basekit_internal::TickCount();
}

void CSQXAWatch::AverageEventStop(int slot) {
  if (!ValidSlot(slot)) return;
  Slot& s = slots_[slot];
  std::uint32_t elapsed = basekit_internal::TickCount() - s.start;
  ++s.count;
  s.total += elapsed;
  if (elapsed < s.shortest) s.shortest = elapsed;
  if (elapsed > s.longest) s.longest = elapsed;
}

void CSQXAWatch::AverageReset(int slot) {
  if (ValidSlot(slot)) slots_[slot] = Slot{};
}

std::uint32_t CSQXAWatch::GetAvgN(int slot) const { return ValidSlot(slot) ? slots_[slot].count : 0; }
std::uint32_t CSQXAWatch::GetAvgTotalTime(int slot) const { return ValidSlot(slot) ? slots_[slot].total : 0; }
std::uint32_t CSQXAWatch::GetAvgShortest(int slot) const { return ValidSlot(slot) ? slots_[slot].shortest : 0; }
std::uint32_t CSQXAWatch::GetAvgLongest(int slot) const { return ValidSlot(slot) ? slots_[slot].longest : 0; }

CSProfLog::CSProfLog(const char* windowsPath) {
  std::snprintf(path_, sizeof path_, "%s", windowsPath != nullptr ? windowsPath : "");
}

CSProfLog::~CSProfLog() = default;

std::int32_t CSProfLog::WriteAvgEvent(std::int32_t category, std::int32_t event, std::int32_t subEvent,
                                      const char* text, std::uint32_t count, std::uint32_t total,
                                      std::uint32_t shortest, std::uint32_t longest) {
  std::string host = lumaro::HostPathOf(path_);
  FILE* file = std::fopen(host.c_str(), "ab");
  if (file == nullptr) return -1;
  std::uint32_t average = count != 0 ? total / count : 0;
  if (count == 0) shortest = 0;
  // One line per event: numbers first so that the log sorts and greps by event.
  int written = std::fprintf(file, "%d\t%d\t%d\t%s\tcount=%u\ttotal=%u\tshortest=%u\tlongest=%u\taverage=%u\r\n",
                             category, event, subEvent, text != nullptr ? text : "", count, total, shortest,
                             longest, average);
  bool ok = written > 0 && std::fclose(file) == 0;
  return ok ? 0 : -1;
}

CSQXAWatch* CSQXAGetWatch() {
  if (!basekit_internal::ProfilingEnabled()) return nullptr;
  static CSQXAWatch watch;
  return &watch;
}

CSProfLog* CSQXAGetLog() {
  if (!basekit_internal::ProfilingEnabled()) return nullptr;
  static CSProfLog log(basekit_internal::kProfileLogPath);
  return &log;
}
