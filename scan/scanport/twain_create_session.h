// The device's shared object "CreateSession": another program sets it to 1
// to have the next MSG_ENABLEDS scan at once with fixed settings. The
// session registers with it lazily and keeps the registration.
#pragma once

#include "scan/scanport/twain_client_record.h"

namespace scanport {

// True only when the object reads as an integer equal to 1.
bool CreateSessionHoldsOne(TwainClient& session);
// Sets the object to 0 and ends the registration.
void ResetCreateSession(TwainClient& session);
// Ends a registration the session still holds (at MSG_CLOSEDS).
void EndCreateSessionRegistration(TwainClient& session);

}  // namespace scanport
