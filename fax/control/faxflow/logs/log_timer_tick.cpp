// LogTimerTick: on each tick of fax control, the queues' finished events go
// into the logs when their counters moved, and the fax log program hears of
// it through "FaxLogChanged" and "FaxLogNewRecv".
#include <cstring>

#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/harvest.h"
#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_lock.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"

namespace faxflow {
namespace {

// What the last tick saw, per process.
struct TickState {
  WORD receive_counter = 0, log_counter = 0, task_counter = 0;
  WORD send_status = 0, send_handle = 0;
  bool refresh = true;
  bool harvest = true;
  int running = 0;       // the tick is under way
  BYTE calls_while = 0;  // ticks that came while it ran, each run once more
  ObjRegistration new_recv = 0;
};
TickState tick;

WORD QueueCounter(DWORD queue) {
  WORD change = 0, count = 0, fresh = 0;
  QXCASGetQueueStatus(queue, &change, &count, &fresh);
  return change;
}

void RaiseNewReceived() {
  if (!tick.new_recv) tick.new_recv = ObjRegisterObject("FaxLogNewRecv", GetRegDefaultModelID(nullptr, 0));
  if (tick.new_recv) ObjSetValueInt(tick.new_recv, 1, nullptr);
}

LONG TickOnce() {
  FaxLogLock lock;
  if (!lock.held()) return 0;  // the next tick does the work
  WORD receive = QueueCounter(kCasReceiveQueue), logged = QueueCounter(kCasLogQueue),
       tasks = QueueCounter(kCasTaskQueue);
  WORD status = 0, handle = 0;
  LONG live = QXCASGetCurrentEventSendStatus(&status, &handle);
  if (live != 0 && live != kCasNoSuchEvent) return kFCLogQueueFailed;
  if (tick.harvest) {
    if (receive != tick.receive_counter || tick.refresh) {
      int taken = 0;
      HarvestQueue(kCasReceiveQueue, taken);
      if (taken) {
        RaiseFaxLogChanged(0x100);
        RaiseNewReceived();
      }
      logged = QueueCounter(kCasLogQueue);  // the receptions' twins went with them
      receive = QueueCounter(kCasReceiveQueue);
    }
    if (logged != tick.log_counter || tick.refresh) {
      int taken = 0;
      HarvestQueue(kCasLogQueue, taken);
      if (taken) RaiseFaxLogChanged(0x10);
      logged = QueueCounter(kCasLogQueue);
    }
  }
  if (tasks != tick.task_counter || status != tick.send_status || handle != tick.send_handle || tick.refresh)
    RaiseFaxLogChanged(0x1);
  if (tick.refresh) AskDeviceMerge();
  RunAskedMerge();
  tick.receive_counter = receive;
  tick.log_counter = logged;
  tick.task_counter = tasks;
  tick.send_status = status;
  tick.send_handle = handle;
  tick.refresh = false;
  return 0;
}

}  // namespace

void ReadHarvestSwitch() {
  LONG flag = GetRegInteger(kRegModelEnv, GetRegDefaultModelID(nullptr, 0), "CASFlag");
  tick.harvest = flag == -1 || !(flag & 1);
}

void SetLogRefresh() { tick.refresh = true; }

}  // namespace faxflow

using faxflow::tick;

extern "C" LONG LogTimerTick() {
  // Raising an object pumps messages, so a tick may arrive while one runs:
  // it is counted and the running tick repeats once for it.
  if (tick.running) {
    if (tick.calls_while < 0xFF) ++tick.calls_while;
    return 0;
  }
  tick.running = 1;
  LONG result = faxflow::TickOnce();
  while (tick.calls_while > 0) {
    --tick.calls_while;
    result = faxflow::TickOnce();
  }
  tick.running = 0;
  return result;
}
