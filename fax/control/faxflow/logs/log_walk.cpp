// The walks of log_walk.h.
#include "fax/control/faxflow/logs/log_walk.h"

namespace faxflow {
namespace {

bool InCache(const LogView& view, LONG index) {
  return view.first >= 0 && index >= view.first && index < view.first + static_cast<LONG>(view.cache.size());
}

// The window holding `index`: from it onward oldest first, ending at it
// newest first (from record 0 when fewer precede).
LONG FillCache(LogFile& file, LogView& view, LONG index, bool forward) {
  LONG start = forward ? index : index - static_cast<LONG>(kViewWindow) + 1;
  if (start < 0) start = 0;
  view.first = -1;
  if (LONG got = file.Read(static_cast<std::uint32_t>(start), kViewWindow, view.cache); got != 0) return got;
  view.first = start;
  return 0;
}

}  // namespace

LONG WalkLogView(LogFile& file, LogView& view, FCLogEntry* entries, WORD capacity, WORD* count) {
  const LogHead& head = file.head();
  if (!view.started) {
    view.started = true;
    view.seen_counter = head.change_counter;
    view.position = view.oldest_first ? 0 : static_cast<LONG>(head.count) - 1;
  } else if (head.change_counter != view.seen_counter) {
    return kFCLogChanged;
  }
  while (*count < capacity) {
    if (view.position < 0 || view.position >= static_cast<LONG>(head.count)) return kFCLogEnd;
    if (!InCache(view, view.position))
      if (LONG got = FillCache(file, view, view.position, view.oldest_first); got != 0) return got;
    const FCLogEntry& entry = view.cache[static_cast<std::size_t>(view.position - view.first)];
    view.position += view.oldest_first ? 1 : -1;
    if (entry.flags & kFCLogValid) entries[(*count)++] = entry;
  }
  return 0;
}

LONG FindLogEntry(LogFile& file, LogView& view, LONG record_number, FCLogEntry& entry, std::uint32_t& index) {
  // Record numbers grow with the position, so the search moves window by
  // window towards the number from wherever the cache stands.
  LONG count = static_cast<LONG>(file.head().count);
  if (count == 0) return kFCLogNotFound;
  if (view.started && file.head().change_counter != view.seen_counter) view.first = -1;
  LONG at = InCache(view, view.first) ? view.first : 0;
  if (!InCache(view, at))
    if (LONG got = FillCache(file, view, at, true); got != 0) return got;
  for (int steps = 0; steps <= count; ++steps) {
    const auto& cache = view.cache;
    if (cache.empty()) return kFCLogNotFound;
    for (std::size_t i = 0; i < cache.size(); ++i) {
      if (cache[i].record_number == record_number) {
        entry = cache[i];
        index = static_cast<std::uint32_t>(view.first) + static_cast<std::uint32_t>(i);
        return 0;
      }
    }
    LONG next;
    if (record_number < cache.front().record_number) {
      if (view.first == 0) return kFCLogNotFound;
      next = view.first - 1;
      if (LONG got = FillCache(file, view, next, false); got != 0) return got;
    } else {
      next = view.first + static_cast<LONG>(cache.size());
      if (record_number < cache.back().record_number || next >= count) return kFCLogNotFound;
      if (LONG got = FillCache(file, view, next, true); got != 0) return got;
    }
  }
  return kFCLogNotFound;
}

LONG NewestEntryOfJob(LogFile& file, DWORD job, FCLogEntry& found) {
  std::vector<FCLogEntry> window;
  for (std::uint32_t end = file.head().count; end > 0;) {
    std::uint32_t first = end > kViewWindow ? end - kViewWindow : 0;
    if (file.Read(first, end - first, window) != 0) return -1;
    for (std::uint32_t i = end - first; i-- > 0;)
      if ((window[i].flags & kFCLogValid) && window[i].job_number == job) {
        found = window[i];
        return static_cast<LONG>(first + i);
      }
    end = first;
  }
  return -1;
}

}  // namespace faxflow
