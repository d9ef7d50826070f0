/*
 * Finds the program for a document or address by following keys of the classes registry.
 * FindExecutable first separates addresses from paths; a path must exist, and a program file is
 * its own answer. Anything else goes through AssociatedCommand, whose command line is cut down to
 * its program and located on the host. CommandForTarget does the opposite job, filling the target
 * into such a command to give a full command line.
 */
#include "platform/kernel/shell_associations.h"

#include <cstring>

#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/processes.h"
#include "platform/kernel/registry.h"

namespace lumaro {
namespace {

// The default value of a key of HKEY_CLASSES_ROOT, empty when missing.
std::string ClassesValue(const std::string& key_path) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char value[1024] = "";
  // One byte is held back for the terminator added below, since registry data need not end in one.
  // A value that does not fit makes the query fail and counts as missing.
  DWORD size = sizeof value - 1;
  LONG rc = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return {};
  value[size < sizeof value ? size : sizeof value - 1] = '\0';
  return value;
}

// The extension of a file name (".txt"), lower case; empty when it has none.
std::string ExtensionOf(const std::string& name) {
  std::size_t dot = name.rfind('.');
  std::size_t slash = name.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: "C:\a.b\readme" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = name.substr(dot);
  for (char& c : ext) c = LowerChar(c);
  return ext;
}

bool HasDefaultProgram(const std::string& scheme, const std::string& extension) {
  return scheme == "http" || scheme == "https" || scheme == "mailto" || (scheme.empty() && extension == ".hlp");
}

// The program a command starts: its first word, or its quoted start.
std::string ProgramOfCommand(const std::string& command) {
  std::size_t start = command.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  if (command[start] == '"') {
    // A quoted program may hold spaces: "C:\a b\x.exe" "%1" gives C:\a b\x.exe. Without a closing
    // quote the rest of the command is taken.
    std::size_t end = command.find('"', start + 1);
    return command.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  }
  return command.substr(start, command.find_first_of(" \t", start) - start);
}

// Copies at most MAX_PATH - 1 characters and a terminator. The return value only has to be above
// 32, which callers of FindExecutable read as success; a null result still succeeds.
UINT CopyResult(const std::string& text, LPSTR result) {
  if (result) {
    std::size_t n = std::min<std::size_t>(text.size(), MAX_PATH - 1);
    std::memcpy(result, text.data(), n);
    result[n] = '\0';
  }
  return 42;
}

}  // namespace

std::string AddressScheme(const std::string& target) {
  std::size_t colon = target.find(':');
  // A colon at index 1 is a drive letter, as in "C:\x", so a scheme needs at least two characters.
  // "mailto:x" has its colon at 6 and passes.
  if (colon == std::string::npos || colon < 2) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = target[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return {};
    scheme += LowerChar(c);
  }
  return scheme;
}

bool IsProgramTarget(const std::string& target) {
  if (!AddressScheme(target).empty()) return false;
  std::string ext = ExtensionOf(target);
  return ext.empty() || ext == ".exe";
}

std::string AssociatedCommand(const std::string& target, const std::string& verb) {
  std::string scheme = AddressScheme(target);
  std::string extension = scheme.empty() ? ExtensionOf(target) : std::string();
  // An address uses its scheme directly as the type, while a document needs one more lookup:
  // "notes.txt" gives ".txt", then "txtfile", then the command under "txtfile\shell\open\command".
  std::string type = !scheme.empty() ? scheme : extension.empty() ? std::string() : ClassesValue(extension);
  std::string command = type.empty() ? std::string() : ClassesValue(type + "\\shell\\" + verb + "\\command");
  // The built-in program is a fallback for the "open" verb alone; a command found in the registry
  // always comes first.
  if (command.empty() && CompareNoCase(verb.c_str(), "open") == 0 && HasDefaultProgram(scheme, extension))
    command = std::string("\"") + kRecorderProgram + "\" \"%1\"";
  return command;
}

std::string CommandForTarget(const std::string& command, const std::string& target) {
  std::string line = command;
  std::size_t at = line.find("%1");
  if (at != std::string::npos) {
    // Only the first "%1" is replaced and no quotes are added, so the command must bring its own
    // around it.
    line.replace(at, 2, target);
  } else {
    line += " \"" + target + "\"";
  }
  return line;
}

}  // namespace lumaro

HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result) {
  using namespace lumaro;
  // Cleared before any check, so every failure leaves an empty string.
  if (result) result[0] = '\0';
  if (!file || !*file) return HINSTANCE::FromValue(SE_ERR_FNF);
  std::string target = file;
  if (AddressScheme(target).empty()) {
    bool has_path = target.find_first_of("\\/:") != std::string::npos;
    // The directory is used only for a bare name: "a.txt" in "C:\d" becomes "C:\d\a.txt", but
    // "b\a.txt" ignores it.
    std::string full = FullWindowsPath(has_path || !directory || !*directory ? target
                                                                             : std::string(directory) + "\\" + target);
    DWORD attributes = full.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return HINSTANCE::FromValue(SE_ERR_FNF);
    target = full;
    if (IsProgramTarget(target)) return HINSTANCE::FromValue(CopyResult(target, result));
  }
  std::string command = AssociatedCommand(target, "open");
  if (command.empty()) return HINSTANCE::FromValue(SE_ERR_NOASSOC);
  DWORD error = 0;
  // FindProgram gives a host path, which has to be turned back into a Windows path for the caller.
  // Failure of either step is reported as file not found.
  std::string host = FindProgram(ProgramOfCommand(command), error);
  std::string program = host.empty() ? std::string() : WindowsPathOf(host);
  if (program.empty()) return HINSTANCE::FromValue(SE_ERR_FNF);
  return HINSTANCE::FromValue(CopyResult(program, result));
}
