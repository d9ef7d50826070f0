#include "devgate/dev_owners.h"

#include <atomic>

#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "platform/base/byte_order.h"
#include "platform/windows.h"

namespace devgate {
namespace {

constexpr DWORD kMutexWait = 5000;
constexpr VdiError kChannelInUse = -1549;
constexpr int kChannels = 32;
constexpr DWORD kAwaitStepMs = 20;

// The channel-use word and the owners lie unaligned in the section: they
// change under one named mutex, so that processes claiming at once never
// lose a bit or take one twice. A holder that dies leaves the mutex
// abandoned, never held.
class OwnersLock {
 public:
  OwnersLock() : mutex_(CreateMutex(nullptr, FALSE, "devgate.channels")) {
    DWORD waited = mutex_ ? WaitForSingleObject(mutex_, kMutexWait) : WAIT_FAILED;
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  ~OwnersLock() {
    if (owned_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  OwnersLock(const OwnersLock&) = delete;
  OwnersLock& operator=(const OwnersLock&) = delete;

 private:
  HANDLE mutex_;
  bool owned_ = false;
};

// The thread of this process that runs the initialization (0: none).
std::atomic<DWORD>& InitializingThread() {
  static std::atomic<DWORD> thread{0};
  return thread;
}

DWORD ChannelBit(int channel) { return channel >= 0 && channel < kChannels ? 1u << channel : 0; }
std::size_t OwnerAt(int channel) { return kChannelOwners + 4 * static_cast<std::size_t>(channel); }

DWORD Bits(const std::uint8_t* record) { return lumaro::LoadLE32(record + kDeviceChannelBits); }

bool JobHolderAlive(const std::uint8_t* record) {
  DWORD pid = lumaro::LoadLE32(record + kJobOwnerProcess);
  HWND window = HWND::FromValue(lumaro::LoadLE32(record + kJobOwnerWindow));
  return VdiProcessAlive(pid) && IsWindow(window);
}

void ClearJob(std::uint8_t* record) {
  lumaro::StoreLE32(record + kJobOwnerProcess, 0);
  lumaro::StoreLE32(record + kJobOwnerWindow, 0);
  lumaro::StoreLE32(record + kJobOwnerType, 0);
}

// Under the lock: a bit whose recorded owner ended is free again, and so is
// a job whose session is gone. A bit without a recorded owner is left as
// it stands (nothing says its holder ended).
void FreeDead(std::uint8_t* record) {
  DWORD bits = Bits(record);
  for (int channel = 0; channel < kChannels; ++channel) {
    DWORD pid = lumaro::LoadLE32(record + OwnerAt(channel));
    if (!pid || VdiProcessAlive(pid)) continue;
    bits &= ~ChannelBit(channel);
    lumaro::StoreLE32(record + OwnerAt(channel), 0);
  }
  lumaro::StoreLE32(record + kDeviceChannelBits, bits);
  if (lumaro::LoadLE32(record + kJobOwnerProcess) && !JobHolderAlive(record)) ClearJob(record);
}

}  // namespace

bool VdiProcessAlive(DWORD pid) {
  if (pid == 0) return false;
  if (pid == GetCurrentProcessId()) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return false;
  bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

void VdiFreeDeadOwners(LONG device) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return;
  OwnersLock lock;
  FreeDead(record);
}

VdiError VdiTestChannelBusy(LONG device, int channel) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return 0;
  OwnersLock lock;
  FreeDead(record);
  return Bits(record) & ChannelBit(channel) ? kChannelInUse : 0;
}

VdiError VdiClaimChannel(LONG device, int channel, HWND session, bool job) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return 0;
  OwnersLock lock;
  FreeDead(record);
  DWORD bits = Bits(record), bit = ChannelBit(channel);
  if (bits & bit) return kChannelInUse;
  if (job && lumaro::LoadLE32(record + kJobOwnerProcess) &&
      HWND::FromValue(lumaro::LoadLE32(record + kJobOwnerWindow)) != session)
    return kChannelInUse;
  lumaro::StoreLE32(record + kDeviceChannelBits, bits | bit);
  if (bit) lumaro::StoreLE32(record + OwnerAt(channel), GetCurrentProcessId());
  if (job) {
    lumaro::StoreLE32(record + kJobOwnerProcess, GetCurrentProcessId());
    lumaro::StoreLE32(record + kJobOwnerWindow, session.Value());
  }
  return 0;
}

void VdiReleaseChannel(LONG device, int channel) {
  std::uint8_t* record = VdiFindDevice(device);
  DWORD bit = ChannelBit(channel);
  if (!record || !bit) return;
  OwnersLock lock;
  DWORD pid = lumaro::LoadLE32(record + OwnerAt(channel));
  if (pid && pid != GetCurrentProcessId()) return;
  lumaro::StoreLE32(record + kDeviceChannelBits, Bits(record) & ~bit);
  lumaro::StoreLE32(record + OwnerAt(channel), 0);
}

void VdiReleaseJob(LONG device, HWND session) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return;
  OwnersLock lock;
  if (lumaro::LoadLE32(record + kJobOwnerProcess) == GetCurrentProcessId() &&
      HWND::FromValue(lumaro::LoadLE32(record + kJobOwnerWindow)) == session)
    ClearJob(record);
}

bool VdiJobHeldByOther(LONG device, HWND session) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return false;
  OwnersLock lock;
  FreeDead(record);
  return lumaro::LoadLE32(record + kJobOwnerProcess) &&
         HWND::FromValue(lumaro::LoadLE32(record + kJobOwnerWindow)) != session;
}

void VdiMarkInitializing(bool running) {
  InitializingThread().store(running ? GetCurrentThreadId() : 0);
  std::uint8_t* record = VdiFindDevice(0);
  if (!record) return;
  lumaro::StoreLE32(record + kInitOwnerProcess, running ? GetCurrentProcessId() : 0);
}

bool VdiInitializingForOthers(LONG device) {
  const std::uint8_t* record = VdiFindDevice(device);
  if (!record) return false;
  DWORD pid = lumaro::LoadLE32(record + kInitOwnerProcess);
  // The initialization's own transfers run in its thread.
  if (pid == GetCurrentProcessId()) return InitializingThread().load() != GetCurrentThreadId();
  return VdiProcessAlive(pid);
}

bool VdiAwaitInitialization(LONG device, DWORD limit_ms) {
  const DWORD start = GetTickCount();
  while (VdiInitializingForOthers(device)) {
    if (GetTickCount() - start >= limit_ms) return false;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return !VdiInitializingForOthers(device);
      }
      DispatchMessage(&m);
    }
    Sleep(kAwaitStepMs);
  }
  return true;
}

}  // namespace devgate
