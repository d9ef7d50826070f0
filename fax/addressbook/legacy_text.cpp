// Reading the older text phone book.
#include "fax/addressbook/legacy_text.h"

#include <cstdlib>

#include "fax/addressbook/phonebook_record.h"

namespace dialcard {
namespace {

constexpr std::size_t kLineLength = 99;
constexpr std::size_t kPhoneLength = 46;

class LineReader {
 public:
  explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}
  bool Next(std::string& line) {
    if (at_ >= lines_.size()) return false;
    line = lines_[at_++];
    return true;
  }

 private:
  const std::vector<std::string>& lines_;
  std::size_t at_ = 0;
};

// The decimal number a line starts with; fallback when there is none.
long LeadingNumber(const std::string& line, long fallback) {
  const char* start = line.c_str();
  char* end = nullptr;
  long value = std::strtol(start, &end, 10);
  return end == start ? fallback : value;
}

int Count(const std::string& line) {
  long value = LeadingNumber(line, 0);
  return value < 0 || value > 0x7FFFFFFF ? 0 : static_cast<int>(value);
}

int Slot(const std::string& line) {
  long value = LeadingNumber(line, -1);
  return value >= 0 && value <= 99 ? static_cast<int>(value) : -1;
}

std::vector<std::string> GroupNames(const std::string& line) {
  std::vector<std::string> names;
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) return names;
  int count = Count(line.substr(0, colon));
  std::size_t at = colon + 1;
  while (static_cast<int>(names.size()) < count) {
    std::size_t end = line.find(':', at);
    if (end == std::string::npos) break;
    names.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

}  // namespace

std::vector<std::string> LegacyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineLength) line.resize(kLineLength);
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

bool LooksLikeLegacyText(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at < text.size() && text[at] == '-') ++at;
  return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

LegacyPhoneBook ParseLegacyPhoneBook(const std::string& text) {
  std::vector<std::string> lines = LegacyLines(text);
  LineReader in(lines);
  LegacyPhoneBook book;
  std::string line;
  if (!in.Next(line)) return book;
  for (int i = Count(line); i > 0; --i) {
    LegacyGroup group;
    if (!in.Next(group.name) || !in.Next(line)) return book;
    group.slot = Slot(line);
    book.groups.push_back(std::move(group));
  }
  if (!in.Next(line)) return book;
  for (int i = Count(line); i > 0; --i) {
    LegacyPerson person;
    if (!in.Next(person.title) || !in.Next(person.first) || !in.Next(person.last) || !in.Next(person.company) ||
        !in.Next(person.fax) || !in.Next(person.voice) || !in.Next(line))
      return book;
    person.fax = CutText(person.fax, kPhoneLength);
    person.voice = CutText(person.voice, kPhoneLength);
    person.slot = Slot(line);
    if (!in.Next(person.notes) || !in.Next(line)) return book;
    person.groups = GroupNames(line);
    book.persons.push_back(std::move(person));
  }
  return book;
}

std::string LegacyOldName(const std::string& path) {
  std::size_t name = path.find_last_of("\\/:");
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < name) return path + ".old";
  return path.substr(0, dot) + ".old";
}

}  // namespace dialcard
