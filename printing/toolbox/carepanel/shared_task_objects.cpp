// The status server's shared objects through objbus's entry points, looked
// up by name in the module printcore's loader brings in.
#include "printing/toolbox/carepanel/shared_task_objects.h"

#include <string>

#include "foundation/objbus/objbus.h"
#include "platform/windows.h"
#include "printing/printcore/vp_api.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/product_settings.h"

namespace carepanel {

namespace {

// Ties a status server to three objects shared with other programs. The constructor loads the
// module and puts the entry points and registrations into the printer's record; the other methods
// work from the record, testing the registration and entry point they need before a call. The
// destructor undoes this, so the record has to outlive the object.
constexpr UINT kMsgDeviceStatus = 1030;
// 0x08, 0x20 and 0x40 together make 0x68, the bits cleared at idle. Bits outside this mask are
// carried over unchanged.
constexpr std::int32_t kTaskBits = kTaskPrinting | kTaskCleaning | kTaskAligning;

using RegisterFn = ObjRegistration (*)(LPCSTR, DWORD);
using UnregisterFn = int (*)(ObjRegistration);
using GetValueFn = int (*)(ObjRegistration, WORD*, LPVOID, DWORD);
using SetValueIntFn = int (*)(ObjRegistration, LONG, HWND);
using SetTrapFn = int (*)(ObjRegistration, WORD, HWND, UINT, DWORD);
using ClearTrapFn = int (*)(ObjRegistration, WORD);

// The record holds the entry points as untyped pointers, so `Fn` has to be the signature that
// belongs to the name the pointer was looked up by.
template <class Fn>
Fn Entry(void* place) {
  return reinterpret_cast<Fn>(place);
}

ObjRegistration AsRegistration(std::uintptr_t value) { return static_cast<ObjRegistration>(value); }

}  // namespace

std::uint32_t DefaultDevice() {
  std::u16string text;
  if (!RetrieveProductString(u"DefDevID", &text, 12)) return 0;
  std::uint32_t device = 0;
  // "42" goes 4, then 4 * 10 + 2 = 42. A single character that is no digit, a sign or space
  // included, makes the whole result 0.
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return 0;
    device = device * 10 + static_cast<std::uint32_t>(c - u'0');
  }
  return device;
}

SharedTaskObjects::SharedTaskObjects(PrinterStatusRecord& record, HWND window, std::uint32_t device)
    : record_(record), window_(window) {
  module_ = VP_GetOSBinary(u"objbus.DLL", nullptr, 0);
  if (module_ == nullptr) return;
  auto find = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(module_, name)); };
  record_.objRegisterObject = find("ObjRegisterObject");
  record_.objUnregisterObject = find("ObjUnregisterObject");
  record_.objGetValue = find("ObjGetValue");
  record_.objSetValueInt = find("ObjSetValueInt");
  record_.objSetTrapEventMsg = find("ObjSetTrapEventMsg");
  record_.objClearTrapEvent = find("ObjClearTrapEvent");
  // Without this entry point nothing gets registered; the registrations stay 0 and the later
  // methods return early on that.
  if (record_.objRegisterObject == nullptr) return;
  auto registerObject = Entry<RegisterFn>(record_.objRegisterObject);
  record_.activeTask = registerObject("ActiveTask", device);
  record_.activePrintPage = registerObject("ActivePrintPage", device);
  record_.cancelActiveTasks = registerObject("CancelActiveTasks", device);
  if (record_.cancelActiveTasks != 0 && record_.objSetTrapEventMsg != nullptr)
    Entry<SetTrapFn>(record_.objSetTrapEventMsg)(AsRegistration(record_.cancelActiveTasks), OBJ_EVENT_SET, window_,
                                                 kMsgDeviceStatus, 0);
}

SharedTaskObjects::~SharedTaskObjects() {
  // The trap is cleared while its registration still exists; only then are the objects
  // unregistered.
  if (record_.cancelActiveTasks != 0 && record_.objClearTrapEvent != nullptr)
    Entry<ClearTrapFn>(record_.objClearTrapEvent)(AsRegistration(record_.cancelActiveTasks), OBJ_EVENT_SET);
  if (record_.objUnregisterObject != nullptr) {
    auto unregisterObject = Entry<UnregisterFn>(record_.objUnregisterObject);
    for (std::uintptr_t* registration : {&record_.activeTask, &record_.activePrintPage, &record_.cancelActiveTasks}) {
      if (*registration != 0) unregisterObject(AsRegistration(*registration));
      *registration = 0;
    }
  }
  // These point into the module, so they are cleared before it is freed.
  record_.objRegisterObject = record_.objUnregisterObject = record_.objGetValue = nullptr;
  record_.objSetValueInt = record_.objSetTrapEventMsg = record_.objClearTrapEvent = nullptr;
  if (module_ != nullptr) FreeLibrary(module_);
}

bool SharedTaskObjects::IsCancelRegistration(WPARAM wParam) const {
  // The zero test keeps an object that was never registered from matching a wParam of 0.
  return record_.cancelActiveTasks != 0 &&
         static_cast<std::uint32_t>(wParam) == static_cast<std::uint32_t>(record_.cancelActiveTasks);
}

std::int32_t SharedTaskObjects::Read(std::uintptr_t registration) const {
  std::int32_t value = -1;  // what stays when the object cannot be read
  if (registration == 0 || record_.objGetValue == nullptr) return value;
  WORD type = 0;
  Entry<GetValueFn>(record_.objGetValue)(AsRegistration(registration), &type, &value, sizeof value);
  return value;
}

std::int32_t SharedTaskObjects::ActiveTask() const { return Read(record_.activeTask); }

void SharedTaskObjects::PublishPageCounter(std::uint8_t pageCounter) {
  if (record_.activePrintPage == 0 || record_.objSetValueInt == nullptr) return;
  std::int32_t now = Read(record_.activePrintPage);
  // An equal value is not written again, and -1 covers both an unreadable object and one holding
  // -1.
  if (now == -1 || now == pageCounter) return;
  Entry<SetValueIntFn>(record_.objSetValueInt)(AsRegistration(record_.activePrintPage), pageCounter, HWND());
}

void SharedTaskObjects::PublishServiceState(std::uint32_t state, std::uint8_t pageCounter) {
  if (record_.activeTask == 0 || record_.objSetValueInt == nullptr) return;
  // An object never set reads -1: its bits are taken as clear, so that a
  // cleared toolbox bit never sets every other program's bits.
  std::int32_t task = ActiveTask();
  // With -1 kept, state 0 would write every bit except 0x68. Taken as 0, the wanted value equals
  // the current one and nothing is written.
  if (task == -1) task = 0;
  std::int32_t wanted = task;
  switch (state) {
    case 0:
      PublishPageCounter(pageCounter);
      // A value of 0x29 becomes 0x29 & ~0x68 = 0x01: printing and cleaning go, the foreign bit
      // stays.
      wanted = task & ~kTaskBits;
      break;
    case 1:
      PublishPageCounter(pageCounter);
      // States 1, 2 and 5 only add their bit: 0x01 becomes 0x09 here. Bits set by an earlier state
      // stay until state 0 clears them.
      wanted = task | kTaskPrinting;
      break;
    case 2: wanted = task | kTaskCleaning; break;
    case 5: wanted = task | kTaskAligning; break;
    default: return;
  }
  if (wanted != task)
    Entry<SetValueIntFn>(record_.objSetValueInt)(AsRegistration(record_.activeTask), wanted, HWND());
}

}  // namespace carepanel
