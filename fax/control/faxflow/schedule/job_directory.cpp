/*
 * Creates numbered job directories below the fax image directory. MakeJobDirectory settles that
 * directory first, then takes the mutex, tries numbers from the counter until CreateDirectory
 * succeeds, and stores the next number. The two global functions reach it through
 * MakeDirectoryInto, which copies the path into a caller's buffer or takes the new directory away
 * again.
 */
#include "fax/control/faxflow/schedule/job_directory.h"

#include <cstdio>
#include <cstring>
#include <random>

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/windows.h"

namespace faxflow {
namespace {

constexpr WORD kFaxDirFlags = 0x3C00;
constexpr int kMostJobNumber = 9'999'999;
constexpr int kMostTries = 500;
constexpr int kMostStep = 500;
constexpr DWORD kMutexWaitMs = 5000;

int fixed_step = 0;

// The directory and every missing parent below its drive.
bool MakeDirectories(const std::string& path) {
  // The search starts at 3 to pass over the "C:\" of a drive path. For "C:\fax\img" it checks
  // "C:\fax" first, then the whole path once no separator is left.
  for (std::size_t at = path.find_first_of("\\/", 3);; at = path.find_first_of("\\/", at + 1)) {
    if (!CheckDirectory(path.substr(0, at).c_str(), TRUE)) return false;
    if (at == std::string::npos) return true;
  }
}

int RandomStep() {
  if (fixed_step > 0) return fixed_step;
  static std::minstd_rand generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(1, kMostStep)(generator);
}

// The counter's mutex, held for the object's life; not held when the wait
// timed out or failed (then nothing may be read or written).
class CounterLock {
 public:
  CounterLock() : mutex_(CreateMutex(nullptr, FALSE, "qxFaxCtlMutex")) {
    if (!mutex_) return;
    DWORD w = WaitForSingleObject(mutex_, kMutexWaitMs);
    // An abandoned mutex is owned too: its last holder ended without releasing it. A counter left
    // stale that way does no harm, since a number whose directory exists is passed over.
    held_ = w == WAIT_OBJECT_0 || w == WAIT_ABANDONED;
  }
  ~CounterLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  CounterLock(const CounterLock&) = delete;
  CounterLock& operator=(const CounterLock&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_ = false;
};

}  // namespace

void SetJobStepForTests(int step) { fixed_step = step; }

std::string FaxImageDirectory() {
  char value[260] = {};
  GetRegStringEx(kRegModelEnv, GetRegDefaultModelID(nullptr, 0), "FaxImageDir", value, sizeof value, kFaxDirFlags);
  std::string dir = value;
  while (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  if (dir.empty()) return {};
  if (!MakeDirectories(dir)) return {};
  char short_form[260];
  DWORD n = GetShortPathName(dir.c_str(), short_form, sizeof short_form);
  // A buffer too small makes GetShortPathName return the size it needs, so n at or above the size
  // means there is no usable path. The call also needs an existing path, hence the directories are
  // made first.
  if (n == 0 || n >= sizeof short_form) return {};
  std::string out(short_form, n);
  if (out.back() != '\\') out += '\\';
  return out;
}

// The counter is taken and written back under the mutex, and the directory
// is made there too, so that two processes never take one number: a wait
// that times out takes no number at all.
int MakeJobDirectory(char prefix, std::string& path) {
  path.clear();
  std::string dir = FaxImageDirectory();
  if (dir.empty()) return -1;
  const char* counter = prefix == 'R' ? "FaxRecvIndex" : "FaxSendIndex";
  CounterLock lock;
  if (!lock.held()) return -1;
  LONG model = GetRegDefaultModelID(nullptr, 0);
  LONG number = GetRegInteger(kRegModelEnv, model, counter);
  // An unset or out-of-range counter starts again at 1. After job 9,999,999 the stored value is
  // 10,000,000, which the next call resets here.
  if (number <= 0 || number > kMostJobNumber) number = 1;
  bool made = false;
  std::string candidate;
  for (int tries = 0; tries < kMostTries; ++tries) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%07ld", prefix, static_cast<long>(number));
    candidate = dir + name;
    if (CreateDirectory(candidate.c_str(), nullptr)) {
      made = true;
      break;
    }
    // Only a taken name is worth another number; a different error would most likely meet the next
    // one too.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    number += RandomStep();
    if (number > kMostJobNumber) number = 1;
  }
  // Stored even when no directory was made, so the next call starts beyond the numbers tried here.
  SetRegInteger(kRegModelEnv, model, counter, number + 1);
  if (!made) return -1;
  if (candidate.size() > kLongestJobPath) {
    RemoveDirectory(candidate.c_str());
    return -1;
  }
  path = candidate;
  return static_cast<int>(number);
}

}  // namespace faxflow

namespace {

int MakeDirectoryInto(char prefix, char* path, int size) {
  if (path && size > 0) path[0] = 0;
  std::string made;
  int number = faxflow::MakeJobDirectory(prefix, made);
  if (number < 0) return -1;
  // The zero byte counts: a path of 20 characters needs a size of 21. The directory was just made
  // and is empty, so RemoveDirectory can take it back.
  if (!path || size <= 0 || made.size() + 1 > static_cast<std::size_t>(size)) {
    RemoveDirectory(made.c_str());
    return -1;
  }
  std::memcpy(path, made.c_str(), made.size() + 1);
  return number;
}

}  // namespace

int MakeReceiveDirectory(char* path, int size) { return MakeDirectoryInto('R', path, size); }
int MakeSendDirectory(char* path, int size) { return MakeDirectoryInto('S', path, size); }
