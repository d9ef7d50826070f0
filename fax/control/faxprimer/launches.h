// What the wizard starts: Notepad with a file, and the product CD's setup
// at Finish.
#pragma once

#include "platform/windows.h"

namespace faxprimer {

// "notepad.exe" with the file as one quoted argument, in the Windows
// directory, without waiting.
void ShowInNotepad(const char* path);

// The product CD start of Finish, when `InstallSource` and `RunPlumo` ask
// for it: the setup named by `AutorunPath` is started once, or the user is
// asked to put the CD back.
void RunProductCd(HMODULE resources);

}  // namespace faxprimer
