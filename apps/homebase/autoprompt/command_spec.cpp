// Reading command specs and building a program's command line.
#include "apps/homebase/autoprompt/command_spec.h"

#include "apps/homebase/autoprompt/skin_text.h"

namespace homebase::autoprompt {
namespace {

// The text up to the next comma, and the rest after it; none without a comma.
std::optional<std::string_view> TakeField(std::string_view* text) {
  std::size_t comma = text->find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view field = text->substr(0, comma);
  text->remove_prefix(comma + 1);
  return field;
}

// A value ends at a tab or a line end.
std::string_view ToLineEnd(std::string_view text) { return text.substr(0, text.find_first_of("\t\r\n")); }

}  // namespace

bool CommandSpec::PassesWindow() const {
  if (kind == Kind::kEntryPoint) return (flags & kPassWindow) != 0;
  return flags != 0 && program_switches;
}

std::optional<CommandSpec> ParseCommandSpec(std::string_view text) {
  text = ToLineEnd(text);
  auto kind = TakeField(&text);
  if (!kind) return std::nullopt;
  auto key = TakeField(&text);
  auto flags_text = key ? TakeField(&text) : std::nullopt;
  if (!flags_text) return std::nullopt;
  CommandSpec spec;
  if (TrimBlanks(*kind) == "0") {
    spec.kind = CommandSpec::Kind::kEntryPoint;
  } else if (TrimBlanks(*kind) == "1") {
    spec.kind = CommandSpec::Kind::kProgram;
  } else {
    return std::nullopt;
  }
  spec.module_key = std::string(TrimBlanks(*key));
  std::optional<long> flags = ParseInteger(TrimBlanks(*flags_text));
  if (!flags || *flags < 0 || *flags > 0xFFFF) return std::nullopt;
  spec.flags = static_cast<int>(*flags);
  if (spec.kind == CommandSpec::Kind::kEntryPoint) {
    if (spec.flags > (CommandSpec::kPassWindow | CommandSpec::kPassText)) return std::nullopt;
    if (spec.flags & CommandSpec::kPassText) {
      auto entry = TakeField(&text);
      if (!entry) return std::nullopt;
      spec.entry = std::string(TrimBlanks(*entry));
      spec.text = std::string(text);
    } else {
      std::string_view rest = TrimBlanks(text);
      spec.entry = std::string(rest.substr(0, rest.find_first_of(" \t")));
    }
    if (spec.entry.empty()) return std::nullopt;
    return spec;
  }
  std::string_view rest = text;
  if (spec.flags != 0) {
    std::string_view probe = rest;
    auto window_switch = TakeField(&probe);
    auto message_switch = window_switch ? TakeField(&probe) : std::nullopt;
    if (message_switch) {
      spec.window_switch = std::string(TrimBlanks(*window_switch));
      spec.message_switch = std::string(TrimBlanks(*message_switch));
      spec.program_switches = true;
      rest = probe;
    }
  }
  spec.extra = std::string(TrimBlanks(rest));
  return spec;
}

std::string ProgramCommandLine(const std::string& path, const CommandSpec& spec, std::uint32_t window) {
  // A path with a blank is quoted, so that no program named by its first
  // word ("C:\Program") is run instead.
  bool blank = path.find_first_of(" \t") != std::string::npos;
  std::string line = (blank ? "\"" + path + "\"" : path) + " ";
  if (spec.PassesWindow()) {
    line += spec.window_switch + std::to_string(window) + " ";
    line += spec.message_switch + std::to_string(kCommandDoneMessage) + " ";
  }
  line += spec.extra;
  return line;
}

}  // namespace homebase::autoprompt
