#include "platform/kernel/menu_resources.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/base/byte_order.h"
#include "platform/kernel/quoted_text.h"

namespace lumaro {
namespace {

constexpr int kMaxDepth = 16;
constexpr std::uint16_t kGrey = 0x0001, kDisabled = 0x0002, kChecked = 0x0008, kPopup = 0x0010,
                        kSeparator = 0x0800;
constexpr std::uint8_t kVirtKey = 0x01, kShift = 0x04, kControl = 0x08, kAlt = 0x10;

void PutText(ByteWriter& w, const std::string& s) {
  w.LE16(static_cast<std::uint16_t>(s.size()));
  w.Bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

void WriteItems(ByteWriter& w, const std::vector<MenuTemplateItem>& items) {
  w.LE16(static_cast<std::uint16_t>(items.size()));
  for (const auto& item : items) {
    w.LE16(item.flags);
    w.LE16(item.id);
    PutText(w, item.text);
    if (item.flags & kPopup) WriteItems(w, item.children);
  }
}

bool ReadItems(ByteReader& r, std::vector<MenuTemplateItem>& items, int depth) {
  if (depth > kMaxDepth) return false;
  std::uint16_t count = r.LE16();
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    MenuTemplateItem item;
    item.flags = r.LE16();
    item.id = r.LE16();
    auto text = r.Bytes(r.LE16());
    item.text.assign(text.begin(), text.end());
    if ((item.flags & kPopup) && !ReadItems(r, item.children, depth + 1)) return false;
    items.push_back(std::move(item));
  }
  return r.ok();
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The words of a line after `pos`, upper-cased.
std::vector<std::string> Words(const std::string& line, std::size_t pos) {
  std::istringstream in(line.substr(pos));
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    words.push_back(w);
  }
  return words;
}

bool ItemOptions(const std::vector<std::string>& words, std::size_t from, std::uint16_t& flags, std::string& error) {
  for (std::size_t i = from; i < words.size(); ++i) {
    if (words[i] == "GRAYED") flags |= kGrey;
    else if (words[i] == "DISABLED") flags |= kDisabled;
    else if (words[i] == "CHECKED") flags |= kChecked;
    else return error = "unknown menu option " + words[i], false;
  }
  return true;
}

bool ParseNumber(const std::string& word, long& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

// Reads one level of a menu up to its END.
bool CompileMenuItems(std::istream& in, int& line, std::vector<MenuTemplateItem>& items, int depth,
                      std::string& error) {
  if (depth > kMaxDepth) return error = "menu nests too deep", false;
  std::string raw;
  while (std::getline(in, raw)) {
    ++line;
    std::string text = Trim(raw);
    if (text.empty() || text[0] == '#') continue;
    std::string word = text.substr(0, text.find_first_of(" \t"));
    if (word == "END") return true;
    MenuTemplateItem item;
    std::size_t pos = word.size();
    if (word == "MENUITEM") {
      std::vector<std::string> rest = Words(text, pos);
      if (!rest.empty() && rest[0] == "SEPARATOR") {
        item.flags = kSeparator;
      } else {
        long id = 0;
        if (!ReadQuotedText(text, pos, item.text)) return error = "expected MENUITEM \"text\" <id>", false;
        std::vector<std::string> after = Words(text, pos);
        if (after.empty() || !ParseNumber(after[0], id) || id < 0 || id > 0xFFFF)
          return error = "expected MENUITEM \"text\" <id>", false;
        item.id = static_cast<std::uint16_t>(id);
        if (!ItemOptions(after, 1, item.flags, error)) return false;
      }
    } else if (word == "POPUP") {
      if (!ReadQuotedText(text, pos, item.text)) return error = "expected POPUP \"text\"", false;
      item.flags = kPopup;
      if (!ItemOptions(Words(text, pos), 0, item.flags, error)) return false;
      if (!CompileMenuItems(in, line, item.children, depth + 1, error)) return false;
    } else {
      return error = "unknown menu statement " + word, false;
    }
    items.push_back(std::move(item));
  }
  return error = "missing END", false;
}

bool ParseAcceleratorKey(const std::string& text, std::size_t& pos, std::uint16_t& key, bool& is_char) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  is_char = pos < text.size() && text[pos] == '"';
  if (is_char) {
    std::string quoted;
    if (!ReadQuotedText(text, pos, quoted)) return false;
    if (quoted.size() == 2 && quoted[0] == '^' && std::isalpha(static_cast<unsigned char>(quoted[1]))) {
      key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(quoted[1])) - 'A' + 1);
      return true;
    }
    if (quoted.size() != 1) return false;
    key = static_cast<unsigned char>(quoted[0]);
    return true;
  }
  std::size_t end = text.find_first_of(" \t", pos);
  long value = 0;
  if (!ParseNumber(text.substr(pos, end - pos), value) || value < 0 || value > 0xFFFF) return false;
  key = static_cast<std::uint16_t>(value);
  pos = end == std::string::npos ? text.size() : end;
  return true;
}

}  // namespace

std::vector<std::uint8_t> WriteMenuTemplate(const std::vector<MenuTemplateItem>& items) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  WriteItems(w, items);
  return out;
}

std::optional<std::vector<MenuTemplateItem>> ReadMenuTemplate(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  std::vector<MenuTemplateItem> items;
  if (!ReadItems(r, items, 0) || r.remaining() != 0) return std::nullopt;
  return items;
}

std::vector<std::uint8_t> WriteAcceleratorTable(const std::vector<AcceleratorEntry>& entries) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  w.LE16(static_cast<std::uint16_t>(entries.size()));
  for (const auto& e : entries) {
    w.U8(e.flags);
    w.LE16(e.key);
    w.LE16(e.id);
  }
  return out;
}

std::optional<std::vector<AcceleratorEntry>> ReadAcceleratorTable(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  std::uint16_t count = r.LE16();
  std::vector<AcceleratorEntry> entries;
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    AcceleratorEntry e;
    e.flags = r.U8();
    e.key = r.LE16();
    e.id = r.LE16();
    entries.push_back(e);
  }
  if (!r.ok() || r.remaining() != 0) return std::nullopt;
  return entries;
}

bool CompileMenuBlock(std::istream& in, int& line, std::vector<std::uint8_t>& data, std::string& error) {
  std::vector<MenuTemplateItem> items;
  if (!CompileMenuItems(in, line, items, 0, error)) return false;
  data = WriteMenuTemplate(items);
  return true;
}

bool CompileAcceleratorsBlock(std::istream& in, int& line, std::vector<std::uint8_t>& data, std::string& error) {
  std::vector<AcceleratorEntry> entries;
  std::string raw;
  while (std::getline(in, raw)) {
    ++line;
    std::string text = Trim(raw);
    if (text.empty() || text[0] == '#') continue;
    if (text == "END") {
      data = WriteAcceleratorTable(entries);
      return true;
    }
    AcceleratorEntry e;
    std::size_t pos = 0;
    bool is_char = false;
    if (!ParseAcceleratorKey(text, pos, e.key, is_char)) return error = "expected a key: \"T\", \"^T\" or a number", false;
    std::vector<std::string> words = Words(text, pos);
    long id = 0;
    if (words.empty() || !ParseNumber(words[0], id) || id < 0 || id > 0xFFFF)
      return error = "expected <key> <id> [VIRTKEY] [SHIFT] [CONTROL] [ALT]", false;
    e.id = static_cast<std::uint16_t>(id);
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "VIRTKEY") e.flags |= kVirtKey;
      else if (words[i] == "ASCII") continue;
      else if (words[i] == "SHIFT") e.flags |= kShift;
      else if (words[i] == "CONTROL") e.flags |= kControl;
      else if (words[i] == "ALT") e.flags |= kAlt;
      else return error = "unknown accelerator option " + words[i], false;
    }
    // A virtual key is named by its upper-case letter.
    if ((e.flags & kVirtKey) && is_char) e.key = static_cast<std::uint16_t>(std::toupper(e.key));
    entries.push_back(e);
  }
  return error = "missing END", false;
}

}  // namespace lumaro
