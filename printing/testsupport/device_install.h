// What the binder's tests, the demonstrations and the toolbox's tests install
// in a root: the simulated device as the device interface library finds it
// (model 1 "Lumaro 5300", device 12345 on LPT1, found by its manager program)
// and the model-37 printer on LPT1, whose binder reaches that device.
// Written with the platform's registry and file calls only.
#pragma once

#include <string>

namespace testsupport {

// The product INI, the model's data files and the registry values.
void InstallSimulatedDevice();

// Defines a printer named `name` on `port` (a file path port or a device
// port) whose capability file is `capabilityFile`, as the printer data value
// names it ("~C:\\SIM.QXC": an absolute path). False when the spooler
// refuses it.
bool DefinePrinter(const std::u16string& name, const std::u16string& port, const std::string& capabilityFile);

// A printer named `name` on `port` with the capability file copied from the
// host file `capabilityFile` to `windowsPath` below the root. False when the
// spooler refuses it or the file cannot be copied.
bool InstallPrinter(const std::u16string& name, const std::u16string& port, const std::string& capabilityFile,
                    const std::string& windowsPath);

// The simulated printer as the suite installs it: the graphics driver
// "gdibridge.dll" (found in the program directory) as "Lumaro Graphics
// Driver", a printer `name` on `port` whose capability file is copied from
// the host file `capabilityFile` to `windowsPath`, made the default printer.
// False when the spooler refuses it or the file cannot be copied.
bool InstallGraphicsDriverPrinter(const std::u16string& name, const std::u16string& port,
                                  const std::string& capabilityFile, const std::string& windowsPath);

}  // namespace testsupport
