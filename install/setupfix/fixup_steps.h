// The fix-up program's steps, in the order main runs them.
#pragma once

#include <optional>
#include <string>

namespace setupfix {

// The value "CommandLine" of the HKEY_LOCAL_MACHINE key: at most 1024 bytes
// (a longer value counts as missing), read with a terminator.
std::optional<std::string> ReadRegistryCommandLine(const std::string& key);
// Sleeps 3000 ms between tries until the service's key can be opened.
void WaitForService(const std::string& service);

struct FoundPrinter {
  std::string name;
  std::string print_processor;
  std::string port;
};
// Lists the local printers (the buffer grown from 672 bytes to what the
// spooler says it needs) until one has the name regardless of case,
// sleeping 3000 ms after every pass, the successful one too.
FoundPrinter WaitForPrinter(const std::string& name);
// WIN.INI [windows] "device" = "name,print processor,port" (the print
// processor where the usual form has the driver), then WM_WININICHANGE to
// every top-level window.
void MakeDefaultPrinter(const FoundPrinter& printer);
// Moves the shortcut into place (replacing, copying across drives, written
// through) and opens it; failures are ignored.
void MoveAndOpenShortcut(const std::string& from, const std::string& to);
// Deletes the value "key\value" below HKEY_LOCAL_MACHINE; a text without a
// backslash names nothing.
void DeleteNamedValue(const std::string& key_and_value);

}  // namespace setupfix
