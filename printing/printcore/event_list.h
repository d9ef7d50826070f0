// The printer's events in priority order, with the status window that hears
// when a new event comes first. Safe to use from several threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/base/handles.h"
#include "printing/printcore/printcore_api.h"

class VPCapabilities;

using EVENT_TYPE = std::uint16_t;

class PRINTCORE_API EventList {
 public:
  // Priorities and persistence come from the capabilities' event records; an
  // event without a record has the lowest priority and no persistence.
  explicit EventList(VPCapabilities* capabilities);
  virtual ~EventList();

  // Adds the event (once) in priority order; 0.
  std::int32_t AddEvent(EVENT_TYPE type);
  // 0, or -1 when the event is not listed.
  std::int32_t DeleteEvent(EVENT_TYPE type);
  // The first event: zeros when the list is empty. 0.
  std::int32_t GetDetailsFirstEvent(EVENT_TYPE* type, std::uint16_t* persistence, std::uint32_t* detail);
  // The details of the event named in *type: 0, or -1 when it is not listed.
  std::int32_t GetDetailsSpecificEvent(EVENT_TYPE* type, std::uint16_t* persistence, std::uint32_t* detail);
  std::int32_t MessageAcknowledge();
  // The window is posted `message` with wParam the new first event.
  std::int32_t RegisterStatusMonitor(HWND window, std::uint32_t message);
  // The window is posted `message` with wParam `wParam` whatever the event:
  // a status window that takes wParam as the query kind to make.
  std::int32_t RegisterStatusMonitor(HWND window, std::uint32_t message, std::uint32_t wParam);
  std::int32_t SuppressEventNotification();
  std::int32_t EnableEventNotification();

  // Notifications posted to the status window (message, wParam the first event).
  std::uint32_t NotificationsDue() const;
  std::uint16_t Count() const;

 private:
  struct Event {
    EVENT_TYPE type;
    std::uint16_t priority;
    std::uint16_t persistence;
  };
  struct Rule {
    EVENT_TYPE type;
    std::uint16_t priority;
    std::uint16_t persistence;
  };
  const Rule* RuleOf(EVENT_TYPE type) const;
  void Notify();

  // The job's thread raises events while the status side reads them.
  mutable std::mutex mutex_;
  std::vector<Rule> rules_;
  std::vector<Event> events_;
  HWND window_ = nullptr;
  std::uint32_t message_ = 0;
  bool fixedWParam_ = false;
  std::uint32_t wParam_ = 0;
  bool suppressed_ = false;
  bool awaitingAcknowledge_ = false;
  std::uint32_t notificationsDue_ = 0;
};
