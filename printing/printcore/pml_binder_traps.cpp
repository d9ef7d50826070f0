// Device traps: the process's list of binders, and each binder's reading of
// its change reports.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/windows.h"
#include "printing/printcore/devgate_link.h"
#include "printing/printcore/event_list.h"
#include "printing/printcore/pml_binder.h"
#include "printing/printcore/pml_binder_list.h"
#include "printing/printcore/pml_binder_map.h"

namespace printcore_internal {
namespace {

// A flood of reports is read this many at a time, so that it cannot hold
// the status window's thread; the window is asked to come back for more.
constexpr int kReportsPerCall = 64;
constexpr DWORD kReportCapacity = 256;
// mgmtio's notification codes (the low word of lParam).
constexpr std::uint16_t kReportsPending = 0;
constexpr std::uint16_t kLinkLost = 1;
// Query kinds the status window is told to make.
constexpr WPARAM kKindStatus = 1;
constexpr WPARAM kKindLevels = 16;
constexpr WPARAM kKindExpiry = 17;

struct Binders {
  std::mutex mutex;
  std::vector<PMLBinder*> list;
};

Binders& TheBinders() {
  static auto* binders = new Binders;  // lives as long as the process
  return *binders;
}

bool IsNumberReport(BYTE type, DWORD length) { return (type == 1 || type == 2 || type == 8) && length == 4; }

}  // namespace

void BinderList::Add(PMLBinder* binder) {
  Binders& b = TheBinders();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.list.push_back(binder);
}

void BinderList::Remove(PMLBinder* binder) {
  Binders& b = TheBinders();
  std::lock_guard<std::mutex> lock(b.mutex);
  std::erase(b.list, binder);
}

void BinderList::ReadTraps(std::uint16_t notification) {
  Binders& b = TheBinders();
  std::lock_guard<std::mutex> lock(b.mutex);
  for (PMLBinder* binder : b.list) binder->ReadTraps(notification);
}

}  // namespace printcore_internal

using namespace printcore_internal;

void PMLBinder::ReadTraps(std::uint16_t notification) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Only a binder whose window asked for reports has any waiting.
  if (window_ == nullptr || client_ == 0 || !registered_) return;
  if (notification != kReportsPending && notification != kLinkLost) return;
  bool levels = false, expiry = false, lost = false;
  int taken = 0;
  for (; taken < kReportsPerCall; ++taken) {
    WORD tag = 0;
    std::uint8_t value[kReportCapacity + 4] = {};
    DWORD length = 0;
    BYTE type = 0;
    const VdiError r = devgate_->pmlReadTrap(client_, &tag, value, kReportCapacity, &length, &type);
    if (r < 0) lost = true;
    if (r <= 0) break;
    if (!IsNumberReport(type, length)) continue;  // no object of the map has another form
    const bool level = std::find(std::begin(kObjLevels), std::end(kObjLevels), tag) != std::end(kObjLevels);
    levels = levels || level;
    expiry = expiry || tag == kObjInkExpired || tag == kObjPrintheadExpired;
    std::uint32_t number = 0;
    std::memcpy(&number, value, 4);
    // The service ended: the completion event a service procedure waits for.
    if (tag == kObjService && number == 0 && events_ != nullptr) events_->AddEvent(5);
  }
  if (lost) {
    DeviceLost();
    if (!lostPosted_) PostMessage(window_, message_, kKindStatus, 0);
    lostPosted_ = true;
    return;
  }
  if (levels) PostMessage(window_, message_, kKindLevels, 0);
  if (expiry) PostMessage(window_, message_, kKindExpiry, 0);
  if (taken == kReportsPerCall) PostMessage(window_, message_, 0, kReportsPending);
}
