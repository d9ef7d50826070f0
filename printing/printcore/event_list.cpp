#include "printing/printcore/event_list.h"

#include <algorithm>
#include <mutex>

#include "platform/base/byte_order.h"
#include "platform/windows.h"
#include "printing/printcore/capability_file_format.h"
#include "printing/printcore/vp_capabilities.h"

EventList::EventList(VPCapabilities* capabilities) {
  if (capabilities == nullptr) return;
  const BFDQXCFile& file = capabilities->File();
  std::uint32_t size = file.RecordSize(qxc::kEvents);
  std::vector<std::uint8_t> raw(size);
  if (size == 0 || file.ReadRecord(qxc::kEvents, 0, raw.data(), size) != size) return;
  for (std::uint32_t at = 0; at + qxc::kEventRecord <= size; at += qxc::kEventRecord)
    rules_.push_back({lumaro::LoadLE16(&raw[at]), lumaro::LoadLE16(&raw[at + 2]), lumaro::LoadLE16(&raw[at + 4])});
}

EventList::~EventList() = default;

std::uint32_t EventList::NotificationsDue() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return notificationsDue_;
}

std::uint16_t EventList::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<std::uint16_t>(events_.size());
}

const EventList::Rule* EventList::RuleOf(EVENT_TYPE type) const {
  for (const Rule& r : rules_)
    if (r.type == type) return &r;
  return nullptr;
}

std::int32_t EventList::AddEvent(EVENT_TYPE type) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Event& e : events_)
    if (e.type == type) return 0;
  const Rule* rule = RuleOf(type);
  Event event{type, rule != nullptr ? rule->priority : std::uint16_t{0xFFFF},
              rule != nullptr ? rule->persistence : std::uint16_t{0}};
  // Lower priority numbers come first; equal priorities keep their order.
  auto at = std::find_if(events_.begin(), events_.end(), [&](const Event& e) { return e.priority > event.priority; });
  bool first = at == events_.begin();
  events_.insert(at, event);
  if (first) Notify();
  return 0;
}

std::int32_t EventList::DeleteEvent(EVENT_TYPE type) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto at = std::find_if(events_.begin(), events_.end(), [&](const Event& e) { return e.type == type; });
  if (at == events_.end()) return -1;
  bool first = at == events_.begin();
  events_.erase(at);
  if (first && !events_.empty()) Notify();
  return 0;
}

std::int32_t EventList::GetDetailsFirstEvent(EVENT_TYPE* type, std::uint16_t* persistence, std::uint32_t* detail) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Event none{0, 0, 0};
  const Event& e = events_.empty() ? none : events_.front();
  if (type != nullptr) *type = e.type;
  if (persistence != nullptr) *persistence = e.persistence;
  if (detail != nullptr) *detail = 0;
  return 0;
}

std::int32_t EventList::GetDetailsSpecificEvent(EVENT_TYPE* type, std::uint16_t* persistence, std::uint32_t* detail) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (type == nullptr) return -1;
  for (const Event& e : events_) {
    if (e.type != *type) continue;
    if (persistence != nullptr) *persistence = e.persistence;
    if (detail != nullptr) *detail = 0;
    return 0;
  }
  return -1;
}

std::int32_t EventList::MessageAcknowledge() {
  std::lock_guard<std::mutex> lock(mutex_);
  awaitingAcknowledge_ = false;
  return 0;
}

std::int32_t EventList::RegisterStatusMonitor(HWND window, std::uint32_t message) {
  std::lock_guard<std::mutex> lock(mutex_);
  window_ = window;
  message_ = message;
  fixedWParam_ = false;
  return 0;
}

std::int32_t EventList::RegisterStatusMonitor(HWND window, std::uint32_t message, std::uint32_t wParam) {
  std::lock_guard<std::mutex> lock(mutex_);
  window_ = window;
  message_ = message;
  fixedWParam_ = true;
  wParam_ = wParam;
  return 0;
}

std::int32_t EventList::SuppressEventNotification() {
  std::lock_guard<std::mutex> lock(mutex_);
  suppressed_ = true;
  return 0;
}

std::int32_t EventList::EnableEventNotification() {
  std::lock_guard<std::mutex> lock(mutex_);
  suppressed_ = false;
  return 0;
}

// Called with the lock held.
void EventList::Notify() {
  // One notification at a time: the next waits for the status window's acknowledgement.
  if (suppressed_ || window_ == nullptr || awaitingAcknowledge_) return;
  awaitingAcknowledge_ = true;
  ++notificationsDue_;
  const WPARAM first = events_.empty() ? 0 : events_.front().type;
  PostMessage(window_, message_, fixedWParam_ ? wParam_ : first, 0);
}
