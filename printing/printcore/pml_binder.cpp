// The binder's connection to the device and its status answers.
#include "printing/printcore/pml_binder.h"

#include <cstring>
#include <new>

#include "platform/kernel/clock.h"
#include "printing/printcore/devgate_link.h"
#include "printing/printcore/pml_binder_list.h"
#include "printing/printcore/pml_binder_map.h"

using namespace printcore_internal;

namespace {

// A connection that could not be made is tried again this much later, so
// that a job's pages do not each wait for it.
constexpr std::uint64_t kRetryMs = 10000;
// A connected device whose registration failed is asked again this soon.
constexpr std::uint64_t kRegisterRetryMs = 1000;
// devgate's print task bit of "CancelActiveTasks".
constexpr WORD kPrintingTask = 0x08;
constexpr std::uint32_t kServiceLevels[][2] = {{110, 300}, {101, 100}, {102, 200}, {122, 400}};

// The device port of a parallel port name: "LPT1" and "LPT1:" give 0; -1
// for any other name.
std::int32_t DevicePortOf(const char16_t* name) {
  auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  if (upper(name[0]) != u'L' || upper(name[1]) != u'P' || upper(name[2]) != u'T') return -1;
  if (name[3] < u'1' || name[3] > u'9') return -1;
  if (name[4] != 0 && !(name[4] == u':' && name[5] == 0)) return -1;
  return name[3] - u'1';
}

}  // namespace

PMLBinder::PMLBinder(VPCapabilities*, CSPerPrinter& perPrinter, EventList* events, std::int32_t* error,
                     std::uint32_t)
    : perPrinter_(perPrinter), events_(events) {
  char16_t port[128] = {};
  if (perPrinter_.GetStr(kPPPort, port, 128) == 0) port_ = DevicePortOf(port);
  devgate_ = new (std::nothrow) DevgateLink;
  BinderList::Add(this);
  if (error != nullptr && devgate_ == nullptr) *error = -3;
}

void* PMLBinder::operator new(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }

void PMLBinder::operator delete(void* pointer) { ::operator delete(pointer); }

PMLBinder::~PMLBinder() {
  BinderList::Remove(this);
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Disconnect();
  delete devgate_;
}

bool PMLBinder::Connect() {
  if (port_ < 0 || devgate_ == nullptr || !devgate_->Load()) return false;
  client_ = devgate_->registerClient("PMLBinder", 0);
  if (client_ == 0) return false;
  if (devgate_->connectPortID(client_, static_cast<WORD>(port_)) != 0) {
    devgate_->unregisterClient(client_);
    client_ = 0;
    return false;
  }
  VdiClientInfo info{};
  info.size = kVdiClientInfoSize;
  device_ = devgate_->getClientInfo(client_, &info) == 0 ? static_cast<std::int32_t>(info.device) : -1;
  level_ = 2;
  // A device that devgate is connecting again (its process was restarted)
  // takes a registration some seconds later: asked again soon.
  if (!RegisterChannel()) nextAttempt_ = lumaro::RootClockMilliseconds() + kRegisterRetryMs;
  return registered_;
}

void PMLBinder::Disconnect() {
  if (client_ == 0) return;
  if (registered_) {
    SetNotifications(false);
    devgate_->pmlUnRegister(client_);
  }
  devgate_->unregisterClient(client_);
  client_ = 0;
  registered_ = false;
}

// A registration with the window (when one is registered, with change
// reports of the binder's objects), else one of the binder's own for reads.
bool PMLBinder::RegisterChannel() {
  registered_ = devgate_->pmlRegister(client_, window_, message_) != 0;
  if (registered_ && window_ != nullptr) SetNotifications(true);
  if (registered_) lostPosted_ = false;
  return registered_;
}

void PMLBinder::SetNotifications(bool on) {
  static constexpr std::uint32_t kReported[] = {kObjLevels[0], kObjLevels[1], kObjLevels[2], kObjLevels[3],
                                                kObjInkExpired, kObjPrintheadExpired, kObjService};
  for (std::uint32_t index : kReported) {
    if (on) devgate_->pmlEnableNotification(client_, index, static_cast<WORD>(index));
    else devgate_->pmlDisableNotification(client_, index);
  }
}

bool PMLBinder::Reachable() {
  if (registered_) return true;
  const std::uint64_t now = lumaro::RootClockMilliseconds();
  if (now < nextAttempt_) return false;
  nextAttempt_ = now + kRetryMs;
  return client_ == 0 ? Connect() : RegisterChannel();
}

// A read failed (unplugged, timed out, link lost): the registration is
// given up, and made again at a later use.
void PMLBinder::DeviceLost() {
  if (!registered_) return;
  devgate_->pmlUnRegister(client_);
  registered_ = false;
  nextAttempt_ = lumaro::RootClockMilliseconds() + kRetryMs;
}

std::int32_t PMLBinder::ReadNumber(std::uint32_t index, std::uint32_t* value) {
  std::uint8_t bytes[8] = {};
  BYTE type = 0;
  DWORD length = 0;
  const VdiError r = devgate_->pmlGetObjectValue(client_, index, bytes, 4, &type, &length);
  if (r < 0) {
    DeviceLost();
    return kDeviceNotReachable;
  }
  std::memcpy(value, bytes, 4);  // numbers come in host order
  return 0;
}

std::int32_t PMLBinder::ReadPenClass(std::uint32_t index, std::uint32_t* penClass) {
  // The capacity covers the string's two-byte prefix on the way, so that a
  // whole 40-byte identifier arrives; devgate ends it with a zero after the
  // bytes it copies: room for it beyond them.
  char text[kPenIdSize + 4] = {};
  BYTE type = 0;
  DWORD length = 0;
  const VdiError r = devgate_->pmlGetObjectValue(client_, index, text, kPenIdSize + 2, &type, &length);
  if (r < 0) {
    DeviceLost();
    return kDeviceNotReachable;
  }
  text[kPenIdSize] = 0;  // an identifier filling its object is read within it
  const DWORD decoded = devgate_->pmlDecodePenIDStr(text);
  *penClass = decoded == 0xFFFFFFFF ? 0 : decoded >> 16;
  return 0;
}

std::int32_t PMLBinder::WriteNumber(std::uint32_t index, std::int32_t value) {
  const VdiError r = devgate_->pmlSetObjectValue(client_, index, &value, 2, 4, nullptr, 0, nullptr);
  if (r < 0) {
    DeviceLost();
    return kDeviceNotReachable;
  }
  return 0;
}

std::int32_t PMLBinder::StatusLevel() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (level_ == 0) Reachable();
  return level_;
}

std::int32_t PMLBinder::OpenStatusPath() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  statusPathOpen_ = Reachable() || client_ != 0;
  return 0;
}

std::int32_t PMLBinder::CloseStatusPath() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  statusPathOpen_ = false;
  return 0;
}

std::int32_t PMLBinder::StatusDevice() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return statusPathOpen_ && client_ != 0 ? device_ : -1;
}

std::int32_t PMLBinder::CancelJob() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (client_ == 0 || device_ < 0) return 0;
  devgate_->cancelTasks(device_, kPrintingTask);
  return 0;
}

std::int32_t PMLBinder::ProcessDSMResponse(std::int32_t kind, std::uint32_t) {
  return kind == 7 || kind == 19 ? CancelJob() : 0;
}

std::int32_t PMLBinder::QueryCCMPen(std::int32_t, std::int32_t*) { return kPenQueryNotSupported; }

std::int32_t PMLBinder::QueryPenAlign(std::int32_t*) { return kPenQueryNotSupported; }

std::int32_t PMLBinder::QueryPenTypes(std::int32_t* types) {
  if (types == nullptr) return -1;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!Reachable()) return kDeviceNotReachable;
  std::uint32_t black = 0, colour = 0;
  std::int32_t r = ReadPenClass(kObjFirstPenId, &black);
  if (r == 0) r = ReadPenClass(kObjSecondPenId, &colour);
  if (r != 0) return r;
  types[0] = static_cast<std::int32_t>(black);
  for (int k = 1; k < 4; ++k) types[k] = static_cast<std::int32_t>(colour);
  return 0;
}

std::int32_t PMLBinder::QueryDVC(std::int32_t*, std::int32_t) { return 0; }

std::int32_t PMLBinder::IsPhotoPen() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::uint32_t penClass = 0;
  if (!Reachable() || ReadPenClass(kObjSecondPenId, &penClass) != 0) return 0;
  return penClass == kPhotoPenClass ? 1 : 0;
}

std::int32_t PMLBinder::PreInitializePens() { return 0; }

std::int32_t PMLBinder::PrintEngineReady() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::uint32_t bits = 0;
  if (!Reachable() || ReadNumber(kObjDeviceStatus, &bits) != 0) return 1;
  return (bits & kEngineStoppingBits) != 0 ? 0 : 1;
}

std::int32_t PMLBinder::FindState(DEVSTATE* state, HWND, std::int32_t kind) {
  if (state == nullptr) return -4;
  if (kind != 12 && kind != 16 && kind != 17) return 0;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!Reachable()) return kDeviceNotReachable;
  if (kind == 12) {
    std::uint32_t bits = 0;
    if (ReadNumber(kObjDeviceStatus, &bits) != 0) return kDeviceNotReachable;
    state->alertCode = 0;  // no device condition maps to an alert here
    state->statusLevel = static_cast<std::uint32_t>(level_);
    return 0;
  }
  if (kind == 16) {
    std::uint32_t eighths[4] = {};
    for (int k = 0; k < 4; ++k)
      if (ReadNumber(kObjLevels[k], &eighths[k]) != 0) return kDeviceNotReachable;
    std::int32_t types[4] = {};
    if (QueryPenTypes(types) != 0) return kDeviceNotReachable;
    for (int k = 0; k < 4; ++k) {
      state->inkLevel[k] = LevelPercent(static_cast<std::int32_t>(eighths[k]));
      state->penKind[k] = static_cast<std::uint8_t>(types[k]);
    }
    return 0;
  }
  std::uint32_t ink = 0, heads = 0;
  if (ReadNumber(kObjInkExpired, &ink) != 0 || ReadNumber(kObjPrintheadExpired, &heads) != 0)
    return kDeviceNotReachable;
  for (int k = 0; k < 4; ++k) {  // bits above the four pens are not pens
    state->inkExpired[k] = (ink >> k) & 1;
    state->printheadExpired[k] = (heads >> k) & 1;
  }
  return 0;
}

std::int32_t PMLBinder::ControlPrinter(std::int32_t code, std::int32_t* values, std::int32_t count) {
  for (const auto& [request, level] : kServiceLevels) {
    if (static_cast<std::uint32_t>(code) != request) continue;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!Reachable()) return kDeviceNotReachable;
    return WriteNumber(kObjService, static_cast<std::int32_t>(level));
  }
  std::uint32_t object = code == 103 ? kObjAlignX : code == 104 ? kObjAlignY : code == 105 ? kObjAlignZ : 0;
  if (object == 0) return 0;
  // Four pattern choices, one a pen, as signed bytes of the one object.
  if (values == nullptr || count < 4) return -1;
  std::uint32_t packed = 0;
  for (int k = 0; k < 4; ++k) {
    if (values[k] < -128 || values[k] > 127) return -1;
    packed |= static_cast<std::uint32_t>(values[k] & 0xFF) << (8 * k);
  }
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!Reachable()) return kDeviceNotReachable;
  return WriteNumber(object, static_cast<std::int32_t>(packed));
}

std::int32_t PMLBinder::RegisterEventMessage(std::uint16_t, HWND window, std::uint32_t message) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  window_ = window;
  message_ = message;
  lostPosted_ = false;
  if (registered_) {
    devgate_->pmlUnRegister(client_);
    registered_ = false;
    nextAttempt_ = 0;
  }
  // Without a device the binder is as none: the traps of the event list
  // still work, and a later connection registers the window.
  if (!Reachable()) return level_ == 0 ? 0 : kDeviceNotReachable;
  return 0;
}

std::int32_t PMLBinder::UnregisterEventMessage(std::uint16_t, HWND) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (registered_) {
    SetNotifications(false);
    devgate_->pmlUnRegister(client_);
    registered_ = false;
  }
  window_ = nullptr;
  message_ = 0;
  if (client_ != 0) RegisterChannel();  // the binder's own, for reads
  return 0;
}
