// What the setup starter decides and starts.
#pragma once

#include <string>

namespace setupnudge {

// True while the fax setup wizard has not been finished: the install value
// "RunSetupWizard" is missing or begins with anything but "0" (the wizard
// writes "0" when it is finished or cancelled on its last page).
bool WizardStillDue();

// The command line that starts the wizard: "<RootDir>\bin\faxprimer.exe",
// the program's path quoted, since the root directory may hold blanks. Empty
// when "RootDir" is missing.
std::string WizardCommandLine();

// Starts the wizard when it is still due, without waiting for it; true when
// a start was made.
bool NudgeSetup();

}  // namespace setupnudge
