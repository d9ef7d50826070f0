// The PML module's exports: registrations of clients, reads and sets by
// table index (off line from the value cache), change reports into the
// client's trap buffer, and the table's entries.
#include <algorithm>
#include <cstring>

#include "devgate/com/com_client_record.h"
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_state.h"
#include "devgate/pml/pml_access.h"
#include "devgate/pml/pml_cache.h"
#include "devgate/pml/pml_rules.h"
#include "devgate/pml/pml_table.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr std::size_t kOidTextMinimum = 10;

LONG DeviceOf(const ClientRecord& record) { return static_cast<LONG>(lumaro::LoadLE32(record.data() + kClientDevice)); }
DWORD RegistrationOf(const ClientRecord& record) { return lumaro::LoadLE32(record.data() + kClientRegistration); }

// An entry for an online request: entries 0 and 175 go out with their empty
// identifier; an index past the table has no entry to read.
const PmlObjectEntry* OnlineEntry(DWORD index) { return PmlEntry(index); }

VdiError ReadOffline(const ClientRecord& record, DWORD index, void* buffer, DWORD capacity, BYTE* type,
                     DWORD* length) {
  if (const PmlObjectEntry* e = PmlEntry(index); type && e) *type = e->type;
  DWORD copied = 0;
  VdiError r = PmlCacheRead(VdiFindDevice(DeviceOf(record)), index, buffer, capacity, &copied);
  if (r < 0) return r;
  // A cached text ends with a zero byte when the buffer has room for it.
  const PmlObjectEntry* e = PmlEntry(index);
  if (e && e->type == kPmlTypeString && buffer && copied < capacity) static_cast<BYTE*>(buffer)[copied] = 0;
  if (length) *length = copied;
  return 0;
}

}  // namespace
}  // namespace devgate

extern "C" {

DWORD vdiPMLRegister(VdiClient client, HWND window, UINT message) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return 0;
  LONG device = DeviceOf(record);
  const std::uint8_t* device_record = VdiFindDevice(device);
  if (!device_record || VdiEnsureConnected(device) != 0) return 0;  // off line: -1281
  DWORD registration = 0;
  if (PMLRegister(lumaro::LoadLE16(device_record + kDevicePort) & 0xFF, window, message, 0, &registration) < 0 ||
      registration == 0)
    return 0;
  // A second registration replaces the first, which nothing else holds:
  // closing it keeps its reports and its slot on the device from leaking.
  DWORD old = RegistrationOf(record);
  if (old && old != registration) PMLUnRegister(old & 0xFFFF);
  lumaro::StoreLE32(record.data() + kClientRegistration, registration);
  return registration;
}

void vdiPMLUnRegister(VdiClient client) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return;
  PMLUnRegister(RegistrationOf(record) & 0xFFFF);
  lumaro::StoreLE32(record.data() + kClientRegistration, 0);
}

VdiError vdiPMLGetObjectValue(VdiClient client, DWORD index, LPVOID buffer, DWORD capacity, BYTE* type,
                              DWORD* length) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  if (!VdiIsOnline(DeviceOf(record))) return ReadOffline(record, index, buffer, capacity, type, length);
  const PmlObjectEntry* e = OnlineEntry(index);
  if (!e) return kVdiPmlBadIndex;
  BYTE got_type = e->type;
  DWORD got = 0;
  VdiError r = PmlGetRaw(RegistrationOf(record), e->identifier, PmlIdentifierLength(*e), buffer, capacity,
                         &got_type, &got);
  if (r < 0) return r;
  if (type) *type = got_type;
  if ((e->flags & kPmlCacheOnRead) && buffer) PmlCacheWrite(VdiFindDevice(DeviceOf(record)), index, buffer, got);
  if (length) *length = static_cast<DWORD>(r);
  return r;
}

VdiError vdiPMLSetObjectValue(VdiClient client, DWORD index, LPCVOID value, BYTE type, DWORD length, LPVOID reply,
                              DWORD reply_capacity, DWORD* reply_length) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  LONG device = DeviceOf(record);
  std::uint8_t* device_record = VdiFindDevice(device);
  // Cached before anything is sent, so that a set while off line counts as done.
  if (device_record && index == kPmlObjectFaxOptions && Customization(device_record, kCustomBusyRedial))
    ApplyBusyRedialRule(client, value, length);
  if (device_record) PmlCacheWrite(device_record, index, value, length);
  if (!device_record) return kVdiBadParameter;
  VdiReadCustomizations(device_record);
  if (!VdiIsOnline(device)) return 0;
  const PmlObjectEntry* e = OnlineEntry(index);
  if (!e) return kVdiPmlBadIndex;
  DWORD registration = RegistrationOf(record);
  PmlResolutionRule rule(registration, index);
  DWORD shown = 0;
  VdiError r = PmlSetRaw(registration, e->identifier, PmlIdentifierLength(*e), value, type, length, reply,
                         reply_capacity, &shown);
  if (r >= 0 && reply_length) *reply_length = shown;
  return r;
}

VdiError vdiPMLReadTrap(VdiClient client, WORD* tag, LPVOID buffer, DWORD capacity, DWORD* length, BYTE* type) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  // The report goes into the client's trap buffer in the shared area: never
  // more than it holds, whatever the caller's capacity.
  DWORD room = std::min<DWORD>(capacity, kClientTrapBufferSize);
  std::uint8_t* trap = record.data() + kClientTrapBuffer;
  WORD got_tag = 0;
  DWORD got = 0;
  BYTE got_type = 0;
  VdiError r = PmlResult(PMLReadTrap(RegistrationOf(record) & 0xFFFF, &got_tag, trap, room, &got, &got_type));
  if (r < 0) return r;
  if (tag) *tag = got_tag;
  got = std::min(got, room);
  const std::uint8_t* from = trap;
  if (got_type == kPmlTypeString && got >= 2) {
    from += 2;
    got -= 2;
  }
  if (buffer) {
    DWORD n = std::min(got, capacity);
    std::memcpy(buffer, from, n);
    if (got_type == kPmlTypeString && n < capacity) static_cast<BYTE*>(buffer)[n] = 0;
  }
  if (type) *type = got_type;
  if (length) *length = got;
  return r;
}

VdiError vdiPMLEnableNotification(VdiClient client, DWORD index, WORD tag) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  const PmlObjectEntry* e = OnlineEntry(index);
  if (!e) return kVdiPmlBadIndex;
  return PmlResult(PMLEnableNotification(RegistrationOf(record) & 0xFFFF, e->identifier, PmlIdentifierLength(*e), tag));
}

VdiError vdiPMLDisableNotification(VdiClient client, DWORD index) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  const PmlObjectEntry* e = OnlineEntry(index);
  if (!e) return kVdiPmlBadIndex;
  return PmlResult(PMLDisableNotification(RegistrationOf(record) & 0xFFFF, e->identifier, PmlIdentifierLength(*e)));
}

VdiError vdiPMLGetOIInfo(DWORD index, PmlObjectEntry* entry) {
  using namespace devgate;
  if (!entry) return kVdiBadParameter;
  if (index == 0 || index > kPmlLastIndex) return kVdiPmlBadIndex;
  PmlEntryBytes(*PmlEntry(index), reinterpret_cast<std::uint8_t*>(entry));
  return 0;
}

VdiError vdiPMLGetOIStr(DWORD index, LPSTR buffer, WORD capacity) {
  using namespace devgate;
  if (!buffer || capacity < kOidTextMinimum) return kVdiBadParameter;
  buffer[0] = '\0';
  if (index == 0 || index > kPmlLastIndex) return kVdiPmlBadIndex;
  const PmlObjectEntry* e = PmlEntry(index);
  DWORD n = PmlIdentifierLength(*e);
  std::memcpy(buffer, e->identifier, n);
  buffer[n] = '\0';
  return 0;
}

VdiError vdiPMLGetResolution(VdiClient client, DWORD index, PmlResolution* resolution) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  return PmlGetResolution(RegistrationOf(record), index, resolution);
}

VdiError vdiPMLSetResolution(VdiClient client, DWORD index, const PmlResolution* resolution) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  return PmlSetResolution(RegistrationOf(record), index, resolution);
}

}  // extern "C"
