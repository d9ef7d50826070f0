// The poll thread and its stop. The thread works on a state of its own (the
// port and model copied at its start, the stop flag and the result word),
// which it shares with the window thread and which lives as long as either
// holds it: stopping may give up waiting while the thread is still inside a
// device-ID read, and the record, or the whole section, may be gone when it
// comes back.
#include "devgate/dev/dev_poll.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

#include "devgate/dev/dev_record.h"
#include "devgate/mlc/mlc_device_id.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/threads.h"

namespace devgate {
namespace {

constexpr DWORD kPassMs = 1000;
constexpr int kCheckEvery = 3;  // passes: the first, then every third
constexpr DWORD kStopWaitMs = 5000;
constexpr LONG kNotFound = -1;

struct PollShared {
  WORD port = 0;
  std::string model;
  std::atomic<bool> stop{false};
  std::atomic<LONG> result{kNotFound};
};

struct PollThread {
  HANDLE handle;
  std::shared_ptr<PollShared> shared;
};

// Per process; lives as long as the process (the thread may outlive a
// library detach, never the process).
PollThread& Current() {
  static PollThread thread;
  return thread;
}

DWORD PollMain(LPVOID parameter) {
  // The thread's own reference, handed over by the starter.
  std::unique_ptr<std::shared_ptr<PollShared>> own(static_cast<std::shared_ptr<PollShared>*>(parameter));
  PollShared& s = **own;
  for (int pass = 0; !s.stop.load(); ++pass) {
    Sleep(kPassMs);
    if (s.stop.load()) break;
    if (pass % kCheckEvery != 0) continue;
    if (VdiCheckDevice(s.port, s.model.c_str()) == 0) {
      s.result.store(0);
      break;
    }
  }
  return 0;
}

bool Start(const std::uint8_t* record) {
  PollThread& t = Current();
  auto shared = std::make_shared<PollShared>();
  shared->port = lumaro::LoadLE16(record + kDevicePort);
  const char* model = reinterpret_cast<const char*>(record + kDeviceModelString);
  shared->model.assign(model, strnlen(model, kDeviceModelStringSize));
  auto* handed = new std::shared_ptr<PollShared>(shared);
  DWORD id = 0;
  HANDLE handle = CreateThread(nullptr, 0, PollMain, handed, 0, &id);
  if (!handle) {
    delete handed;
    return false;
  }
  t.handle = handle;
  t.shared = std::move(shared);
  return true;
}

}  // namespace

LONG VdiCheckDevice(WORD port, const char* model) {
  char mdl[kDeviceModelStringSize] = "";
  if (VdiDeviceIdField(port, kKeyMdl, mdl, sizeof mdl) < 0 || mdl[0] == '\0') return kNotFound;
  return strcasecmp(mdl, model) == 0 ? 0 : kNotFound;
}

LONG VdiPollForDevice(const std::uint8_t* record) {
  PollThread& t = Current();
  if (!t.shared && !Start(record)) return kNotFound;
  LONG result = t.shared->result.load();
  if (result == 0) VdiStopPollThread();
  return result;
}

void VdiStopPollThread() {
  PollThread& t = Current();
  if (!t.shared) return;
  t.shared->stop.store(true);
  WaitForSingleObject(t.handle, kStopWaitMs);
  CloseHandle(t.handle);
  t = PollThread{};
}

bool VdiPollThreadRunning() { return Current().shared != nullptr; }

}  // namespace devgate
