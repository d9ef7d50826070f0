/*
 * Reads and clears a shared integer object through a registration that is made on first use, kept
 * in the client record and reused until it is ended.
 */
#include "scan/scanport/twain_create_session.h"

#include "foundation/objbus/objbus.h"

namespace scanport {
namespace {

constexpr char kObjectName[] = "CreateSession";
constexpr WORD kIntegerValue = 1;

void Register(TwainClient& s) {
  if (!s.createSessionRegistration)
    s.createSessionRegistration = ObjRegisterObject(kObjectName, static_cast<DWORD>(ScnGetDeviceID(s.scanClient)));
}

}  // namespace

bool CreateSessionHoldsOne(TwainClient& s) {
  Register(s);
  if (!s.createSessionRegistration) return false;
  WORD type = 0;
  LONG value = 0;
  // A value counts only after a successful read that also reports the integer type.
  return ObjGetValue(s.createSessionRegistration, &type, &value, sizeof value) >= 0 && type == kIntegerValue &&
         value == 1;
}

void ResetCreateSession(TwainClient& s) {
  Register(s);
  if (!s.createSessionRegistration) return;
  // The write needs the registration, so it comes before the unregistering.
  ObjSetValueInt(s.createSessionRegistration, 0, HWND());
  EndCreateSessionRegistration(s);
}

void EndCreateSessionRegistration(TwainClient& s) {
  if (s.createSessionRegistration) ObjUnregisterObject(s.createSessionRegistration);
  s.createSessionRegistration = 0;
}

}  // namespace scanport
