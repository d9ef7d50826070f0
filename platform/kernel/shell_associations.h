// Which program opens a document or an address: the root's extension table
// and scheme table, both in HKEY_CLASSES_ROOT (HKLM\Software\Classes of the
// root's registry). An extension names a type (".txt" -> "txtfile"); a type
// or an address scheme ("http", "https", "mailto") names the command of each
// verb ("<type>\shell\<verb>\command"), in which "%1" stands for the document.
//
// Addresses of those three schemes and help files (".hlp") that the registry
// does not name open with the recording program "lumrec.exe" of the program
// directory, so nothing outside the root is ever started: the test roots
// hold it, and a root meant for people names its own programs.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT SE_ERR_FNF = 2;
inline constexpr UINT SE_ERR_PNF = 3;

// The program that opens `file` (looked up in `directory` when it has no
// path), written to `result` (MAX_PATH characters): above 32 when found;
// SE_ERR_FNF when the file or its program does not exist, SE_ERR_NOASSOC
// when nothing opens it. An address names the program of its scheme.
PLATFORM_API HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result);

namespace lumaro {

inline constexpr const char* kRecorderProgram = "lumrec.exe";

// The scheme of an address ("http" of "http://host/"), lower case; empty for
// a path (a drive letter is no scheme).
PLATFORM_API std::string AddressScheme(const std::string& target);
// True for what runs itself: a program file (".exe" or no extension) that
// is not an address.
PLATFORM_API bool IsProgramTarget(const std::string& target);
// The command of `verb` for a document or address, from the tables or their
// defaults; empty when nothing opens it.
PLATFORM_API std::string AssociatedCommand(const std::string& target, const std::string& verb);
// The command with "%1" replaced by the target, or the target appended in
// quotes when the command has no "%1".
PLATFORM_API std::string CommandForTarget(const std::string& command, const std::string& target);

}  // namespace lumaro
