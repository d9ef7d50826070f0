// The UI manager's exports: whether the device is connected and holds a
// document, whether a copy, scan or feeder fax may start now, the
// management-object setters with their retry dialog, and the "UITrigger"
// requests of the user interfaces.
#include <cstdio>
#include <cstring>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/pml/pml_access.h"
#include "devgate/uim/uim_device.h"
#include "devgate/uim/uim_rules.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"
#include "uikit/alertbox/alertbox.h"

namespace devgate {
namespace {

constexpr DWORD kFeederObject = 86;
constexpr DWORD kFeederBlockedBits = 0x0C;
constexpr DWORD kActivityObject = 158;
constexpr DWORD kBusyActivityBits = 0x296C0E;

constexpr VdiError kPmlNotNow = -780;
constexpr UINT kBusyHeadline = 9979, kBusyText = 9980, kFailedHeadline = 9981, kFailedText = 9982;
// Error severity in bits 28 to 30 and bit 31; the code's low 16 bits go in the
// help link field.
constexpr DWORD kErrorBoxStyle = 0xB0000000;
constexpr DWORD kRetryCancel = 5;
constexpr DWORD kPictureDevice = 3;

bool DualPath(const std::uint8_t* record) { return lumaro::LoadLE32(record + kCustomDualPathDevice) != 0; }

bool FeederBlocked(const std::uint8_t* record) {
  DWORD registration = lumaro::LoadLE32(record + kDeviceRegistration);
  DWORD value = 0;
  return registration && PmlGetInt(registration, kFeederObject, &value) >= 0 && (value & kFeederBlockedBits);
}

// The start checks: `blocking` the task bits that forbid the start, and
// whether a document loaded while the device is busy counts as loaded.
int OkayToStart(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked, LONG blocking,
                bool busy_document_counts) {
  if (!feeder_state || !disconnected || !feeder_blocked) return 0;
  PumpMessages();
  std::uint8_t* record = UimDeviceRecord(client);
  *feeder_state = 0;
  *feeder_blocked = 0;
  *disconnected = 1;
  if (!record) return 0;
  SharedDeviceObjects objects(UimDeviceNumber(record));
  LONG t = objects.ReadOr(kObjActiveTask, 0);
  LONG s = objects.ReadOr(kObjADFState, 0);
  *feeder_blocked = FeederBlocked(record) ? 1 : 0;
  *feeder_state = s;
  *disconnected = objects.ReadOr(kObjDeviceConnect, 0) == kDeviceConnected ? 0 : 1;
  bool loaded = s == kAdfLoaded || (busy_document_counts && s == kAdfLoadedBusy);
  if (*disconnected || *feeder_blocked || UimDeviceBusy(UimDeviceNumber(record)) || (t & blocking) || !loaded) return 0;
  return 1;
}

std::string Filled(UINT format_id, LPCSTR setting) {
  std::string format = UimString(format_id, 1023);
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), setting ? setting : "");
  return text;
}

// Sets through `set` until it succeeds, the device is off line, or the
// user gives up in the dialog. Any answer but Retry gives up: a box that
// cannot be shown (-5, -6) would otherwise write again for ever.
template <typename Set>
int SetWithRetry(VdiClient client, LPCSTR setting, Set set) {
  std::uint8_t* record = UimDeviceRecord(client);
  DWORD device = record ? UimDeviceNumber(record) : 0;
  for (;;) {
    VdiError result = set();
    if (result >= 0 || result == kVdiOffline) return 1;
    bool busy = result == kPmlNotNow;
    std::string headline = UimString(busy ? kBusyHeadline : kFailedHeadline, 79);
    std::string text = Filled(busy ? kBusyText : kFailedText, setting);
    DWORD style = kErrorBoxStyle + (static_cast<DWORD>(result) & 0xFFFF);
    int pressed = VorneMessageBox(HWND(), style, device, kPictureDevice, HMODULE(), text.c_str(), headline.c_str(),
                                  kRetryCancel);
    if (pressed != IDRETRY) return busy ? 1 : 0;
  }
}

// Sets or clears `bit` of a shared object under its lock: 1 when written.
int ChangeBit(VdiClient client, WORD id, LONG bit, BOOL on) {
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record) return 0;
  SharedDeviceObjects objects(UimDeviceNumber(record));
  bool readable = objects.Update(id, [&](LONG& v) {
    v = on ? (v | bit) : (v & ~bit);
    return true;
  });
  return readable ? 1 : 0;
}

}  // namespace

BOOL UimDeviceBusy(DWORD device) {
  std::uint8_t* record = VdiFindDevice(static_cast<LONG>(device));
  if (!record) return FALSE;
  DWORD registration = 0;
  if (PMLRegister(lumaro::LoadLE16(record + kDevicePort), HWND(), 0, 0, &registration) < 0 || !registration)
    return FALSE;
  DWORD value = 0;
  bool busy = PmlGetInt(registration, kActivityObject, &value) >= 0 && (value & kBusyActivityBits);
  PMLUnRegister(registration);
  return busy ? TRUE : FALSE;
}

BOOL UimReconnect(std::uint8_t* record) {
  if (!record || VdiEnsureConnected(static_cast<LONG>(UimDeviceNumber(record))) < 0) return FALSE;
  SharedDeviceObjects(UimDeviceNumber(record)).Write(kObjDeviceConnect, kDeviceConnected);
  return TRUE;
}

}  // namespace devgate

using namespace devgate;

extern "C" {

int vdiUIMIsDeviceDisconnected(VdiClient client) {
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record) return 1;
  return SharedDeviceObjects(UimDeviceNumber(record)).ReadOr(kObjDeviceConnect, 0) == kDeviceConnected ? 0 : 1;
}

int vdiUIMIsDocumentAvailable(VdiClient client) {
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record) return 0;
  return SharedDeviceObjects(UimDeviceNumber(record)).ReadOr(kObjADFState, 0) == kAdfLoaded ? 1 : 0;
}

int vdiUIMOkayToCopy(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked) {
  return OkayToStart(client, feeder_state, disconnected, feeder_blocked, kTasksBlockingCopy, false);
}

int vdiUIMOkayToScan(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked) {
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record || !DualPath(record)) return vdiUIMOkayToCopy(client, feeder_state, disconnected, feeder_blocked);
  return OkayToStart(client, feeder_state, disconnected, feeder_blocked, kTasksBlockingDualPathScan, true);
}

int vdiUIMOkayToFaxADF(VdiClient client, int* feeder_state, int* disconnected, int* feeder_blocked) {
  return vdiUIMOkayToScan(client, feeder_state, disconnected, feeder_blocked);
}

int vdiUIMSetPMLInteger(VdiClient client, DWORD index, DWORD value, LPCSTR setting) {
  return SetWithRetry(client, setting, [&] {
    DWORD reply = 0, length = 0;
    return vdiPMLSetObjectValue(client, index, &value, kPmlValueInteger, 4, &reply, sizeof reply, &length);
  });
}

int vdiUIMSetPMLEnum(VdiClient client, DWORD index, DWORD value, LPCSTR setting) {
  WORD v = static_cast<WORD>(value);
  return SetWithRetry(client, setting, [&] {
    WORD reply = 0;
    DWORD length = 0;
    return vdiPMLSetObjectValue(client, index, &v, kPmlValueEnumeration, 2, &reply, sizeof reply, &length);
  });
}

int vdiUIMSetPMLString(VdiClient client, DWORD index, LPCSTR text, LPSTR reply, LPCSTR setting) {
  DWORD n = text ? static_cast<DWORD>(std::strlen(text)) : 0;
  return SetWithRetry(client, setting, [&] {
    DWORD length = 0;
    return vdiPMLSetObjectValue(client, index, text, kPmlValueString, n, reply, reply ? n + 1 : 0, &length);
  });
}

int vdiUIMSetPMLBinary(VdiClient client, DWORD index, LPCVOID data, DWORD length, LPVOID reply, LPCSTR setting) {
  return SetWithRetry(client, setting, [&] {
    DWORD got = 0;
    return vdiPMLSetObjectValue(client, index, data, kPmlValueBinary, length, reply, reply ? length : 0, &got);
  });
}

int vdiUIMSetPMLCollection(VdiClient client, DWORD index, DWORD value, LPCSTR setting) {
  return SetWithRetry(client, setting, [&] {
    DWORD reply = 0, length = 0;
    return vdiPMLSetObjectValue(client, index, &value, kPmlValueCollection, 4, &reply, sizeof reply, &length);
  });
}

LPSTR vdiUIMGetFirmwareRevision(VdiClient client, LPSTR buffer) {
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record || !buffer) return nullptr;
  const char* revision = reinterpret_cast<const char*>(record + kDeviceFirmwareRevision);
  std::size_t n = strnlen(revision, kDeviceFirmwareRevisionSize - 1);
  std::memcpy(buffer, revision, n);
  buffer[n] = '\0';
  return buffer;
}

void vdiUIMAutoPromptAvailable(VdiClient client) {
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record) return;
  SharedDeviceObjects objects(UimDeviceNumber(record));
  LONG u = 0;
  if (!objects.Read(kObjActiveUI, u) || !vdiUIMIsDocumentAvailable(client)) return;
  LONG t = objects.ReadOr(kObjUITrigger, 0);
  if (u == 0 || u == kUiMarker || t == kTriggerTaken) objects.Write(kObjUITrigger, kTriggerPrompt);
}

void vdiUIMSetUIToForeground(VdiClient client) {
  if (client == 0) return;
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record) return;
  SharedDeviceObjects objects(UimDeviceNumber(record));
  LONG u = 0;
  if (!objects.Read(kObjActiveUI, u)) return;
  LONG t = objects.ReadOr(kObjUITrigger, 0);
  if (u & kUiWantsForeground)
    objects.Write(kObjUITrigger, kTriggerForeground);
  else if ((u & kUiUp) && t != kTriggerTaken)
    objects.Write(kObjUITrigger, kTriggerPrompt);
}

int vdiUIMSetCopyPommetUIObject(VdiClient client, BOOL on) { return ChangeBit(client, kObjActiveUI, kUiCopyUp, on); }

int vdiUIMSetCopyPommetTaskObject(VdiClient client, BOOL on) {
  return ChangeBit(client, kObjActiveTask, kTaskCopying, on);
}

int vdiUIMReconnectDevice(VdiClient client) {
  if (client == 0) return 0;
  return UimReconnect(UimDeviceRecord(client)) ? 1 : 0;
}

}  // extern "C"
