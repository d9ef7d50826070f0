// Where the product INI of a model is: the registry value "ProdIniFile" of
// the model's environment section, with macros expanded.
#pragma once

#include <string>

#include "platform/windows.h"

namespace devgate {

// Empty when none is known.
std::string ProductIniOfModel(WORD model);
// The product INI of the model of a device (0: the default device).
std::string ProductIniOfDevice(LONG device);

}  // namespace devgate
