// The text of an INI file as the profile functions see it: "[section]" lines
// and "key=value" lines, names compared regardless of case, the first of two
// equal names winning. Editing keeps every other line as it stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumaro {

class IniDocument {
 public:
  explicit IniDocument(const std::string& text);

  std::vector<std::string> Sections() const;
  // Keys of a section, in file order, each once; nothing when it is missing.
  std::optional<std::vector<std::string>> Keys(const std::string& section) const;
  // The value with its blanks trimmed, quotes kept.
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;

  void Set(const std::string& section, const std::string& key, const std::string& value);
  void DeleteKey(const std::string& section, const std::string& key);
  void DeleteSection(const std::string& section);

  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string eol;
  };
  // Index of the section's header line, or npos.
  std::size_t FindSection(const std::string& section) const;
  // One past the last line of the section whose header is at `header`.
  std::size_t SectionEnd(std::size_t header) const;
  std::size_t FindKey(std::size_t header, const std::string& key) const;

  std::vector<Line> lines_;
  std::string eol_ = "\r\n";
};

// Parses "[name]" (the name trimmed) and "key=value" (both trimmed) lines.
bool ParseSectionLine(const std::string& line, std::string& name);
bool ParseKeyLine(const std::string& line, std::string& key, std::string& value);

}  // namespace lumaro
