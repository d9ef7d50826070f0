// Reading command items and building a program's command line.
#include "apps/homebase/autoprompt/skin_command.h"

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

bool SkinCommand::PassesWindow() const {
  if (kind == Kind::kEntryPoint) return (flags & kPassWindow) != 0;
  return flags != 0 && program_switches;
}

std::optional<SkinCommand> ParseSkinCommand(std::string_view text) {
  text = ToLineEnd(text);
  auto kind = TakeField(&text);
  if (!kind) return std::nullopt;
  auto key = TakeField(&text);
  auto flags_text = key ? TakeField(&text) : std::nullopt;
  if (!flags_text) return std::nullopt;
  SkinCommand item;
  if (TrimBlanks(*kind) == "0") {
    item.kind = SkinCommand::Kind::kEntryPoint;
  } else if (TrimBlanks(*kind) == "1") {
    item.kind = SkinCommand::Kind::kProgram;
  } else {
    return std::nullopt;
  }
  item.module_key = std::string(TrimBlanks(*key));
  std::optional<long> flags = ParseInteger(TrimBlanks(*flags_text));
  if (!flags || *flags < 0 || *flags > 0xFFFF) return std::nullopt;
  item.flags = static_cast<int>(*flags);
  if (item.kind == SkinCommand::Kind::kEntryPoint) {
    if (item.flags > (SkinCommand::kPassWindow | SkinCommand::kPassText)) return std::nullopt;
    if (item.flags & SkinCommand::kPassText) {
      auto entry = TakeField(&text);
      if (!entry) return std::nullopt;
      item.entry = std::string(TrimBlanks(*entry));
      item.text = std::string(text);
    } else {
      std::string_view rest = TrimBlanks(text);
      item.entry = std::string(rest.substr(0, rest.find_first_of(" \t")));
    }
    if (item.entry.empty()) return std::nullopt;
    return item;
  }
  std::string_view rest = text;
  if (item.flags != 0) {
    std::string_view probe = rest;
    auto window_switch = TakeField(&probe);
    auto message_switch = window_switch ? TakeField(&probe) : std::nullopt;
    if (message_switch) {
      item.window_switch = std::string(TrimBlanks(*window_switch));
      item.message_switch = std::string(TrimBlanks(*message_switch));
      item.program_switches = true;
      rest = probe;
    }
  }
  item.extra = std::string(TrimBlanks(rest));
  return item;
}

std::string ProgramCommandLine(const std::string& path, const SkinCommand& item, std::uint32_t window) {
  // A path with a blank is quoted, so that no program named by its first
  // word ("C:\Program") is run instead.
  bool blank = path.find_first_of(" \t") != std::string::npos;
  std::string line = (blank ? "\"" + path + "\"" : path) + " ";
  if (item.PassesWindow()) {
    line += item.window_switch + std::to_string(window) + " ";
    line += item.message_switch + std::to_string(kCommandDoneMessage) + " ";
  }
  line += item.extra;
  return line;
}

}  // namespace homebase::autoprompt
