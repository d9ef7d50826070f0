// An INI file's text read as the profile functions read it: "[section]"
// and "key=value" lines, names compared regardless of case and trimmed,
// the first of two equal names winning.
#pragma once

#include <optional>
#include <string>

namespace homebase {

class IniText {
 public:
  explicit IniText(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;

 private:
  std::string text_;
};

}  // namespace homebase
