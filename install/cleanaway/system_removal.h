// The steps of the first export that take the product out of the system:
// its printers and drivers, its I/O service, its port monitor, the spooler,
// the suite's running programs and its devices.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace cleanaway {

// Reads the product name from D\Data\InstInfo.ini and the printer names
// and driver environment from the product's Install key.
void ReadProductNames();
// Deletes the two printers and their drivers; on NT also stops and deletes
// the I/O service (a service that refuses to stop ends the step there);
// removes the port monitor and, on NT, stops the spooler.
void UninstallDrivers();
// The text logged for a monitor removal that failed: the format "%ul"
// prints the number followed by the letter l.
std::string MonitorFailureText(DWORD error);
// Runs "net <verb> spooler" hidden and waits for it.
void RunNetSpooler(const char* verb);

// Asks the main program to end ("homebase.exe -x") and gives it time.
void ShutDownMainProgram();
// Closes the suite's remaining programs by the classes of their windows.
void CloseSuitePrograms();
// Posts WM_QUIT to the top-level window of the class and waits for its
// process to end; logs the outcome.
void CloseWindowByClass(const char* window_class);

// Removes the device of the class whose "DriverDesc" is exactly `description`.
void RemoveDevice(const char* device_class, const char* description);

}  // namespace cleanaway
