// Reading and writing the device's management objects for the machines:
// values in the caller's byte order, failures as false.
#pragma once

#include <cstring>
#include <string>

#include "devgate/devgate.h"

namespace faxflow {

// Objects and the parameter the machines use.
inline constexpr DWORD kObjNumberToDial = 37;
inline constexpr DWORD kObjFaxLine = 40;
inline constexpr DWORD kObjBlocked = 42;
inline constexpr DWORD kObjSendAnyway = 43;
inline constexpr DWORD kObjDelay = 56;
inline constexpr DWORD kObjDialCount = 57;
inline constexpr DWORD kObjRedialDelay = 58;
inline constexpr DWORD kObjBusyRedials = 59;
inline constexpr DWORD kObjRedialFlags = 61;
inline constexpr DWORD kObjStationId = 74;
inline constexpr DWORD kObjReceiveJob = 75;
inline constexpr DWORD kObjReceiveResult = 77;
inline constexpr DWORD kObjReceiveConnect = 79;
inline constexpr DWORD kObjSendJob = 80;
inline constexpr DWORD kObjSendConnect = 85;
inline constexpr int kParmNoAnswerRedials = 143;
inline constexpr DWORD kBlockedValue = 2;
inline constexpr DWORD kRedialAfterBusy = 2, kRedialAfterNoAnswer = 1;
inline constexpr std::size_t kStationObjectSize = 21;

inline constexpr BYTE kPmlEnum = 1, kPmlInteger = 2, kPmlText = 4;

// The first 4 bytes of the object's value.
inline bool ReadObject(DWORD client, DWORD index, DWORD* value) {
  DWORD read = 0, length = 0;
  BYTE type = 0;
  if (vdiPMLGetObjectValue(client, index, &read, sizeof read, &type, &length) < 0) return false;
  *value = read;
  return true;
}

// The object's text, read within `size` bytes (at most size - 1 kept).
inline bool ReadObjectText(DWORD client, DWORD index, char* out, std::size_t size) {
  char buffer[64] = {};
  DWORD length = 0;
  BYTE type = 0;
  std::size_t room = size < sizeof buffer ? size : sizeof buffer;
  out[0] = '\0';
  if (vdiPMLGetObjectValue(client, index, buffer, static_cast<DWORD>(room), &type, &length) < 0) return false;
  std::size_t n = strnlen(buffer, room - 1);
  std::memcpy(out, buffer, n);
  out[n] = '\0';
  return true;
}

inline bool WriteObject(DWORD client, DWORD index, DWORD value, BYTE type, DWORD length) {
  BYTE reply[64];
  DWORD reply_length = 0;
  return vdiPMLSetObjectValue(client, index, &value, type, length, reply, sizeof reply, &reply_length) >= 0;
}

inline bool WriteObjectText(DWORD client, DWORD index, const char* text) {
  BYTE reply[64];
  DWORD reply_length = 0;
  return vdiPMLSetObjectValue(client, index, text, kPmlText, static_cast<DWORD>(std::strlen(text)), reply,
                              sizeof reply, &reply_length) >= 0;
}

// Drops the notifications a destroyed transfer left queued for the
// window: the next transfer's machine state would take them as its own (a
// redial's new transfer ended by the old one's "window destroyed").
inline void DropTransferNotes(HWND window, UINT message) {
  MSG m;
  while (PeekMessage(&m, window, message, message, PM_REMOVE)) {
  }
}

// Whether the device's current job is the machine's `job`: an unreadable
// job object counts as ours; two known numbers must be equal; else the
// job counts as ours when `unknown_is_ours`.
inline bool JobIsOurs(DWORD client, DWORD job_object, DWORD job, bool unknown_is_ours) {
  DWORD device_job = 0;
  if (!ReadObject(client, job_object, &device_job)) return true;
  if (device_job && job) return device_job == job;
  return unknown_is_ours;
}

}  // namespace faxflow
