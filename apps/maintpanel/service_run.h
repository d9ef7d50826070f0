// One run of the service program: its resource module ("Service"), the
// device connection, the password, then the sheet the code opens.
#pragma once

#include "platform/windows.h"

namespace maintpanel {

// The device the program serves: the first registered for model 0, else
// the default device (0).
LONG ServiceDeviceId();
// Runs the program from `program` (its module): answers the access the
// password gave, 0 when it was cancelled or the program could not start.
unsigned RunServiceProgram(HINSTANCE program);

}  // namespace maintpanel
