// A hot spot's command item, "kind,modulekey,flags,rest": an entry point of
// a module of the product's module table (kind 0) or a program (kind 1),
// and the command line a program is run with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace homebase::autoprompt {

// The message a command that reports back posts to the window.
inline constexpr unsigned kCommandDoneMessage = 3029;

struct SkinCommand {
  enum class Kind { kEntryPoint, kProgram };
  // Entry-point flags: bit 0 window and message, bit 1 a text argument.
  static constexpr int kPassWindow = 1;
  static constexpr int kPassText = 2;

  Kind kind = Kind::kEntryPoint;
  std::string module_key;
  int flags = 0;
  std::string entry;           // entry point: its export name
  std::string text;            // entry point with kPassText: the argument
  std::string window_switch;   // program with window and message
  std::string message_switch;
  std::string extra;           // program: the extra arguments
  bool program_switches = false;  // program: both switches were given

  // Whether the command is told the window and 3029, so reports back.
  bool PassesWindow() const;
};

// None when the item is malformed: a kind other than "0" or "1", a missing
// comma, flags that are not a number (or above 3 for an entry point), an
// entry point without a name.
std::optional<SkinCommand> ParseSkinCommand(std::string_view text);

// The program's command line: the path (quoted when it holds a blank), a blank, then with window and
// message the window switch and the window in decimal, a blank, the message
// switch and 3029, a blank; then the extra arguments.
std::string ProgramCommandLine(const std::string& path, const SkinCommand& item, std::uint32_t window);

}  // namespace homebase::autoprompt
