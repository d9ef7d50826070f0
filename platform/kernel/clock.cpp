/*
 * Keeps a clock that can be scaled, advanced and given a date, shared through a small
 * memory-mapped file by the processes that use the same root. Readers take a ClockState snapshot
 * from the root's ClockRecord without the file lock and work out the time from it and
 * CLOCK_MONOTONIC. Setters go through Update, which rebases the state before editing it. The crt
 * functions, GetTickCount and Sleep build on these readings. Until the first change the clock
 * equals CLOCK_MONOTONIC and the date is the host's.
 */
#include "platform/kernel/clock.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

// The clock record below the root ("kernel/clock"), 64 bytes, little-endian:
//   0 "LCLK"   4 version (1)          8 sequence (odd while a writer changes it)
//  16 scale in millionths            24 real base (CLOCK_MONOTONIC ns)
//  32 clock base (ns)                40 flags: 1 date linked to the clock, 2 zone pinned
//  44 zone offset (minutes east)     48 date minus clock (ns)
// clock = clock base + (real - real base) * scale; while the date is linked,
// date = clock + (date minus clock), else the host's real time.
constexpr std::size_t kRecordSize = 64;
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kScaleUnit = 1000000;
constexpr std::uint32_t kDateLinked = 1;
constexpr std::uint32_t kZonePinned = 2;

struct ClockState {
  std::uint64_t scale = kScaleUnit;
  std::int64_t real_base = 0;
  std::int64_t clock_base = 0;
  std::uint32_t flags = 0;
  std::int32_t zone_minutes = 0;
  std::int64_t date_minus_clock = 0;
};

std::int64_t MonotonicNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
std::int64_t RealtimeNow() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Fields are read and written as aligned 64-bit atomics holding little-endian
// bytes, so readers in other processes never see a torn field.
std::uint64_t LoadField(std::uint8_t* record, std::size_t offset) {
  std::uint64_t raw = std::atomic_ref<std::uint64_t>(*reinterpret_cast<std::uint64_t*>(record + offset))
                          .load(std::memory_order_acquire);
  std::uint8_t bytes[8];
  std::memcpy(bytes, &raw, 8);
  return LoadLE64(bytes);
}
void StoreField(std::uint8_t* record, std::size_t offset, std::uint64_t value) {
  std::uint8_t bytes[8];
  StoreLE64(bytes, value);
  std::uint64_t raw;
  std::memcpy(&raw, bytes, 8);
  std::atomic_ref<std::uint64_t>(*reinterpret_cast<std::uint64_t*>(record + offset))
      .store(raw, std::memory_order_release);
}

// Writers make the sequence odd, store the fields and make it even again; readers retry until they
// find the same even number before and after. Release stores paired with acquire loads ensure that
// a reader who picks up a new field also sees the changed sequence. If the file cannot be opened
// or mapped, record_ stays null, Read gives the defaults and Update answers false.
class ClockRecord {
 public:
  explicit ClockRecord(const std::string& root) {
    std::string path = RootFilePath(root, "kernel/clock");
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    // Held through the setup, so that of two processes starting together the second finds a
    // finished record.
    flock(fd_, LOCK_EX);
    struct stat st;
    bool fresh = fstat(fd_, &st) == 0 && st.st_size < static_cast<off_t>(kRecordSize);
    // The file must have its size before the mapping is touched: an empty file has no page behind
    // it, and access would raise SIGBUS.
    if (fresh && ftruncate(fd_, kRecordSize) != 0) {
      flock(fd_, LOCK_UN);
      return;
    }
    void* p = mmap(nullptr, kRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p != MAP_FAILED) {
      record_ = static_cast<std::uint8_t*>(p);
      if (fresh || std::memcmp(record_, "LCLK", 4) != 0) {
        std::memset(record_, 0, kRecordSize);
        WriteLocked(ClockState{});
        std::uint8_t head[8] = {'L', 'C', 'L', 'K', 0, 0, 0, 0};
        StoreLE32(head + 4, kVersion);
        std::uint64_t raw;
        std::memcpy(&raw, head, 8);
        std::atomic_ref<std::uint64_t>(*reinterpret_cast<std::uint64_t*>(record_)).store(raw);
      }
    }
    flock(fd_, LOCK_UN);
  }

  bool ok() const { return record_ != nullptr; }

  ClockState Read() const {
    ClockState s;
    if (!record_) return s;
    for (;;) {
      std::uint64_t seq = LoadField(record_, 8);
      if (seq & 1) {
        sched_yield();
        continue;
      }
      s.scale = LoadField(record_, 16);
      s.real_base = static_cast<std::int64_t>(LoadField(record_, 24));
      s.clock_base = static_cast<std::int64_t>(LoadField(record_, 32));
      std::uint64_t fz = LoadField(record_, 40);
      s.flags = static_cast<std::uint32_t>(fz);
      s.zone_minutes = static_cast<std::int32_t>(static_cast<std::uint32_t>(fz >> 32));
      s.date_minus_clock = static_cast<std::int64_t>(LoadField(record_, 48));
      if (LoadField(record_, 8) == seq) return s;
    }
  }

  // Changes the record under the file lock: `change` gets the current state
  // and the current clock reading and edits the state.
  template <class F>
  bool Update(F change) {
    if (!record_) return false;
    flock(fd_, LOCK_EX);
    ClockState s = Read();
    std::int64_t real = MonotonicNow();
    std::int64_t now = ClockAt(s, real);
    // Rebase at this instant, so a new scale never moves the past.
    s.clock_base = now;
    s.real_base = real;
    // The first change of whatever kind ties the date to the clock, starting from the host's time
    // at this instant; from then on the date follows the clock's scale and jumps. This comes
    // before the call to change so that PinRootClock can overwrite the difference.
    if (!(s.flags & kDateLinked)) {
      s.flags |= kDateLinked;
      s.date_minus_clock = RealtimeNow() - now;
    }
    change(s, now);
    WriteLocked(s);
    flock(fd_, LOCK_UN);
    return true;
  }

  static std::int64_t ClockAt(const ClockState& s, std::int64_t real) {
    // At a scale of 2000000, 3 s of real time count as 6 s. The product needs 128 bits: even at
    // normal speed it would pass the signed 64-bit limit after about 9223 s, some two and a half
    // hours.
    __int128 elapsed = static_cast<__int128>(real - s.real_base) * s.scale / kScaleUnit;
    return s.clock_base + static_cast<std::int64_t>(elapsed);
  }

 private:
  void WriteLocked(const ClockState& s) {
    std::uint64_t seq = LoadField(record_, 8);
    StoreField(record_, 8, seq + 1);
    StoreField(record_, 16, s.scale);
    StoreField(record_, 24, static_cast<std::uint64_t>(s.real_base));
    StoreField(record_, 32, static_cast<std::uint64_t>(s.clock_base));
    // Flags fill the low half and the zone the high half, which puts them at offsets 40 and 44. An
    // offset of -300 is stored as 0xFFFFFED4, and Read turns it back with the reverse casts.
    StoreField(record_, 40, s.flags | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.zone_minutes)) << 32));
    StoreField(record_, 48, static_cast<std::uint64_t>(s.date_minus_clock));
    StoreField(record_, 8, seq + 2);
  }

  int fd_ = -1;
  std::uint8_t* record_ = nullptr;
};

// One record per root this process has used; kept for the life of the process.
ClockRecord& RecordForRoot() {
  static std::mutex lock;
  static std::map<std::string, ClockRecord*>* records = new std::map<std::string, ClockRecord*>;
  // Asked for on each call, so a changed root leads to another record. Records are never deleted,
  // so the reference stays valid after the guard is released.
  std::string root = SystemRootDirectory();
  std::lock_guard<std::mutex> guard(lock);
  auto it = records->find(root);
  if (it == records->end()) it = records->emplace(root, new ClockRecord(root)).first;
  return *it->second;
}

ClockState CurrentState() { return RecordForRoot().Read(); }

std::int64_t DateNanoseconds() {
  ClockState s = CurrentState();
  if (!(s.flags & kDateLinked)) return RealtimeNow();
  return ClockRecord::ClockAt(s, MonotonicNow()) + s.date_minus_clock;
}

}  // namespace

std::int64_t RootClockNanoseconds() { return ClockRecord::ClockAt(CurrentState(), MonotonicNow()); }

std::uint64_t RootClockMilliseconds() { return static_cast<std::uint64_t>(RootClockNanoseconds() / 1000000); }

double RootClockScale() { return static_cast<double>(CurrentState().scale) / kScaleUnit; }

std::chrono::nanoseconds RealDurationOf(std::uint64_t clock_ms) {
  std::uint64_t scale = CurrentState().scale;
  if (scale == 0) scale = kScaleUnit;
  __int128 ns = static_cast<__int128>(clock_ms) * 1000000 * kScaleUnit / scale;
  // About 73 years; the cap leaves RealDeadlineAfter room to add the current time without
  // overflow.
  constexpr __int128 kMax = static_cast<__int128>(INT64_MAX / 4);
  return std::chrono::nanoseconds(static_cast<std::int64_t>(ns > kMax ? kMax : ns));
}

// The deadline is fixed with the scale of this moment. A later change of scale does not move it,
// unlike in Sleep.
std::chrono::steady_clock::time_point RealDeadlineAfter(std::uint64_t clock_ms) {
  return std::chrono::steady_clock::now() + RealDurationOf(clock_ms);
}

bool SetRootClockScale(double scale) {
  // The negated comparison refuses NaN as well as zero and negative scales.
  if (!(scale > 0) || !std::isfinite(scale) || scale > 1e9) return false;
  auto units = static_cast<std::uint64_t>(std::llround(scale * kScaleUnit));
  if (units == 0) return false;
  return RecordForRoot().Update([units](ClockState& s, std::int64_t) { s.scale = units; });
}

bool PinRootClock(std::int64_t epoch_seconds, int utc_offset_minutes) {
  if (utc_offset_minutes < -24 * 60 || utc_offset_minutes > 24 * 60) return false;
  return RecordForRoot().Update([&](ClockState& s, std::int64_t now) {
    // Only the date is set; the clock reading does not jump. With the clock at 5 s and an epoch of
    // 100 s the difference is 95 s, and the date runs on with the clock from there.
    s.date_minus_clock = epoch_seconds * 1000000000 - now;
    s.flags |= kZonePinned;
    s.zone_minutes = utc_offset_minutes;
  });
}

bool AdvanceRootClock(std::uint64_t clock_ms) {
  // Update has just set clock_base to the current reading, so the addition is a jump from now. The
  // linked date jumps by the same amount.
  return RecordForRoot().Update(
      [clock_ms](ClockState& s, std::int64_t) { s.clock_base += static_cast<std::int64_t>(clock_ms) * 1000000; });
}

namespace crt {

std::time_t time(std::time_t* out) {
  std::int64_t ns = DateNanoseconds();
  // Rounds down before 1970 too: -1 ns gives second -1, where plain division would give 0.
  std::time_t t = static_cast<std::time_t>(ns >= 0 ? ns / 1000000000 : (ns - 999999999) / 1000000000);
  if (out) *out = t;
  return t;
}

std::tm* localtime(const std::time_t* t) {
  thread_local std::tm result;
  if (!t) return nullptr;
  ClockState s = CurrentState();
  if (s.flags & kZonePinned) {
    // Shifting the time and splitting it as UTC yields local fields: an offset of 60 turns 00:00
    // into 01:00. The zone fields are set after gmtime_r, which would otherwise overwrite them
    // with those of UTC.
    std::time_t shifted = *t + static_cast<std::time_t>(s.zone_minutes) * 60;
    if (!gmtime_r(&shifted, &result)) return nullptr;
    result.tm_isdst = 0;
    result.tm_gmtoff = static_cast<long>(s.zone_minutes) * 60;
    result.tm_zone = "LZT";
    return &result;
  }
  return localtime_r(t, &result);
}

std::time_t mktime(std::tm* t) {
  if (!t) return -1;
  ClockState s = CurrentState();
  if (!(s.flags & kZonePinned)) return ::mktime(t);
  std::time_t local = timegm(t);  // normalises *t as well
  if (local == -1) return -1;
  // The reverse of localtime: timegm read the fields as UTC, so 01:00 with an offset of 60 becomes
  // 00:00.
  std::time_t utc = local - static_cast<std::time_t>(s.zone_minutes) * 60;
  t->tm_isdst = 0;
  return utc;
}

}  // namespace crt
}  // namespace lumaro

// The cast wraps to 0 after 2^32 ms, about 49.7 days of clock time.
DWORD GetTickCount() { return static_cast<DWORD>(lumaro::RootClockMilliseconds()); }

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  if (milliseconds == 0xFFFFFFFFu) {
    for (;;) pause();
  }
  // Sleeps toward the root clock's deadline, so a scale or an advance set by
  // another process while this one sleeps shortens the sleep too.
  std::uint64_t until = lumaro::RootClockMilliseconds() + milliseconds;
  for (;;) {
    std::uint64_t now = lumaro::RootClockMilliseconds();
    if (now >= until) return;
    auto real = lumaro::RealDurationOf(until - now);
    // Sleeps at most 50 ms of real time before reading the clock again, so a change is noticed
    // within about one slice. At scale 100, Sleep(1000) needs only some 10 ms.
    std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(real, std::chrono::milliseconds(50)));
  }
}
