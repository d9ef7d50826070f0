// The wizard's command line: options "-" or "/" followed by one letter and a
// decimal number ("-d2", "/m1234"), blanks removed first. "d" is the device,
// "m" the model, "l" accepted and not used; other letters are ignored, and so
// is a letter without digits or with a number that does not fit 32 bits.
#pragma once

#include <optional>
#include <string>

#include "platform/windows.h"

namespace faxprimer {

struct WizardOptions {
  std::optional<LONG> device;
  std::optional<LONG> model;
  std::optional<LONG> l_value;
};

WizardOptions ParseWizardOptions(const std::string& arguments);

// The arguments of a whole command line: what follows the program's name.
std::string ArgumentsOfCommandLine(const std::string& command_line);

}  // namespace faxprimer
