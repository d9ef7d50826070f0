// The Schd module: the pending-work mask in the device table's section, the
// scheduler's period and the poll the manager program's timer runs.
#include "devgate/schd_scheduler.h"

#include <atomic>
#include <string>

#include "devgate/com_client_record.h"
#include "devgate/dev_owners.h"
#include "devgate/dev_record.h"
#include "devgate/devgate.h"
#include "devgate/frame_modules.h"
#include "devgate/frame_product_ini.h"
#include "devgate/frame_sections.h"
#include "devgate/frame_state.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

constexpr LONG kDefaultQuantum = 5;

// Per process: set while a poll runs, so a poll never nests.
bool polling = false;

// The mask's word, changed only by atomic steps: a bit another process sets
// while a poll takes the mask is kept for the next poll, never lost.
std::uint32_t* MaskWord() {
  std::uint8_t* section = DeviceSection();
  return section ? reinterpret_cast<std::uint32_t*>(section + kPendingWorkMask) : nullptr;
}

}  // namespace

DWORD VdiRequestWork(DWORD mask) {
  FollowRoot();
  std::uint32_t* word = MaskWord();
  if (word) std::atomic_ref<std::uint32_t>(*word).fetch_or(mask);
  return mask;
}

DWORD PendingWork() {
  std::uint32_t* word = MaskWord();
  return word ? std::atomic_ref<std::uint32_t>(*word).load() : 0;
}

}  // namespace devgate

extern "C" {

VdiError vdiSchdGetTimeQuantum(LONG* seconds) {
  using namespace devgate;
  FollowRoot();
  std::string ini = ProductIniOfModel(GetRegDefaultModelID(nullptr, 0));
  LONG period = kDefaultQuantum;
  VdiError result = 0;
  if (ini.empty()) {
    result = kVdiNoSystemFile;
  } else {
    period = static_cast<LONG>(GetPrivateProfileInt("VDI Settings", "TimeQuantum", kDefaultQuantum, ini.c_str()));
    if (period <= 0) period = 1;
  }
  if (seconds) *seconds = period;
  return result;
}

VdiError vdiSchdPollForTasks() {
  using namespace devgate;
  FollowRoot();
  if (polling) return 0;
  polling = true;
  // The manager's timer is where clients killed with their transfers are
  // found: their registrations, channels and job free again.
  VdiFreeDeadClients();
  VdiFreeDeadOwners(0);
  std::uint32_t* word = MaskWord();
  DWORD due = word ? std::atomic_ref<std::uint32_t>(*word).exchange(0) : 0;
  if (due) VdiBroadcast(due, kMsgPeriodicWork, due);
  polling = false;
  return 0;
}

}  // extern "C"
