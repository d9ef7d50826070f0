// Profiling: a stopwatch, the process-wide averaging stopwatch with 50 event
// slots, and the log that averaged events are written to.
#pragma once

#include <cstdint>

#include "printing/common/basekit_api.h"

class BASEKIT_API CSWatch {
 public:
  CSWatch();
  virtual ~CSWatch();
  void Start();
  // Adds the running interval to the accumulated time.
  void Stop();
  void Reset();
  // Accumulated milliseconds (with the running interval while started).
  std::uint32_t Elapsed() const;

 private:
  std::uint32_t accumulated_ = 0;
  std::uint32_t startedAt_ = 0;
  bool running_ = false;
};

inline constexpr int kCSQXAWatchSlots = 50;

class BASEKIT_API CSQXAWatch : public CSWatch {
 public:
  CSQXAWatch();
  // Slot numbers outside 0..49 are ignored (the getters answer 0).
  void AverageEventStart(int slot);
  void AverageEventStop(int slot);
  void AverageReset(int slot);
  std::uint32_t GetAvgN(int slot) const;
  std::uint32_t GetAvgTotalTime(int slot) const;
  std::uint32_t GetAvgShortest(int slot) const;
  std::uint32_t GetAvgLongest(int slot) const;

 private:
  struct Slot {
    std::uint32_t count = 0;
    std::uint32_t start = 0;
    std::uint32_t total = 0;
    std::uint32_t shortest = 0xFFFFFFFFu;
    std::uint32_t longest = 0;
  };
  Slot slots_[kCSQXAWatchSlots];
};

class BASEKIT_API CSProfLog {
 public:
  // The log file, a Windows path below the system root.
  explicit CSProfLog(const char* windowsPath);
  virtual ~CSProfLog();
  // Appends one averaged event line; 0, or -1 when the file cannot be written.
  std::int32_t WriteAvgEvent(std::int32_t category, std::int32_t event, std::int32_t subEvent,
                             const char* text, std::uint32_t count, std::uint32_t total,
                             std::uint32_t shortest, std::uint32_t longest);
  const char* Path() const { return path_; }

 private:
  char path_[260];
};

// The process's stopwatch and log, or null while profiling is off.
BASEKIT_API CSQXAWatch* CSQXAGetWatch();
BASEKIT_API CSProfLog* CSQXAGetLog();
