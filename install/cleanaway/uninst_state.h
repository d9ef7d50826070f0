// What both exports share while the engine keeps the library loaded: the
// install directory, the user's choices, the system flags and the names read
// from the registry.
#pragma once

#include <string>

#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

namespace cleanaway {

struct UninstState {
  std::string install_dir;  // D, without a trailing backslash
  bool install_dir_usable = false;  // D passed the checks that guard every file step
  // D as the first export found it usable: its Data\InstInfo.ini is gone
  // (a leftover file) by the time the second export checks it.
  std::string validated_dir;
  // The options dialog's choices: true removes.
  bool remove_docs = true;
  bool remove_faxes = true;
  bool remove_cover_pages = true;
  bool remove_phone_book = true;
  bool nt = true;
  bool nt5 = false;
  DWORD minor_version = 0;
  HANDLE sc_manager;  // NT only
  std::string printer_name;
  std::string fax_name;
  std::string environment;
};

// The library's one state (lives as long as the library is loaded).
UninstState& State();

// Sets the NT, NT-5 flags and the minor version from the system's version.
void CheckVersion(UninstState& state);

// The Windows directory W and the system directory S.
std::string WindowsDir();
std::string SystemDir();

}  // namespace cleanaway
