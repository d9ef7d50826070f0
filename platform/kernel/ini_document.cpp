#include "platform/kernel/ini_document.h"

#include "platform/kernel/codepage.h"

namespace lumaro {
namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) == 0; }

}  // namespace

bool ParseSectionLine(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  std::size_t close = t.find(']');
  name = Trim(close == std::string::npos ? t.substr(1) : t.substr(1, close - 1));
  return true;
}

bool ParseKeyLine(const std::string& line, std::string& key, std::string& value) {
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  if (key.empty() || key[0] == ';') return false;
  value = Trim(line.substr(eq + 1));
  return true;
}

IniDocument::IniDocument(const std::string& text) {
  std::size_t i = 0;
  bool eol_seen = false;
  while (i < text.size()) {
    std::size_t e = text.find_first_of("\r\n", i);
    Line line;
    if (e == std::string::npos) {
      line.text = text.substr(i);
      i = text.size();
    } else {
      line.text = text.substr(i, e - i);
      std::size_t n = (e + 1 < text.size() && text[e] == '\r' && text[e + 1] == '\n') ? 2 : 1;
      line.eol = text.substr(e, n);
      if (!eol_seen) {
        eol_ = line.eol;
        eol_seen = true;
      }
      i = e + n;
    }
    lines_.push_back(std::move(line));
  }
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> out;
  std::string name;
  for (const auto& l : lines_) {
    if (!ParseSectionLine(l.text, name)) continue;
    bool seen = false;
    for (const auto& s : out) seen = seen || SameName(s, name);
    if (!seen) out.push_back(name);
  }
  return out;
}

std::size_t IniDocument::FindSection(const std::string& section) const {
  std::string name;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (ParseSectionLine(lines_[i].text, name) && SameName(name, section)) return i;
  return std::string::npos;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::string name;
  std::size_t i = header + 1;
  while (i < lines_.size() && !ParseSectionLine(lines_[i].text, name)) ++i;
  return i;
}

std::size_t IniDocument::FindKey(std::size_t header, const std::string& key) const {
  std::string k, v;
  std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (ParseKeyLine(lines_[i].text, k, v) && SameName(k, key)) return i;
  return std::string::npos;
}

std::optional<std::vector<std::string>> IniDocument::Keys(const std::string& section) const {
  std::size_t h = FindSection(section);
  if (h == std::string::npos) return std::nullopt;
  std::vector<std::string> out;
  std::string k, v;
  for (std::size_t i = h + 1, end = SectionEnd(h); i < end; ++i) {
    if (!ParseKeyLine(lines_[i].text, k, v)) continue;
    bool seen = false;
    for (const auto& s : out) seen = seen || SameName(s, k);
    if (!seen) out.push_back(k);
  }
  return out;
}

std::optional<std::string> IniDocument::Value(const std::string& section, const std::string& key) const {
  std::size_t h = FindSection(section);
  if (h == std::string::npos) return std::nullopt;
  std::size_t i = FindKey(h, key);
  if (i == std::string::npos) return std::nullopt;
  std::string k, v;
  ParseKeyLine(lines_[i].text, k, v);
  return v;
}

void IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
  std::string text = key + "=" + value;
  std::size_t h = FindSection(section);
  if (h == std::string::npos) {
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol_;
    lines_.push_back({"[" + section + "]", eol_});
    lines_.push_back({text, eol_});
    return;
  }
  std::size_t i = FindKey(h, key);
  if (i != std::string::npos) {
    lines_[i].text = text;
    return;
  }
  // After the section's last non-blank line.
  std::size_t at = SectionEnd(h);
  while (at > h + 1 && Trim(lines_[at - 1].text).empty()) --at;
  if (lines_[at - 1].eol.empty()) lines_[at - 1].eol = eol_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, eol_});
}

void IniDocument::DeleteKey(const std::string& section, const std::string& key) {
  std::size_t h = FindSection(section);
  if (h == std::string::npos) return;
  std::size_t i = FindKey(h, key);
  if (i != std::string::npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
}

void IniDocument::DeleteSection(const std::string& section) {
  for (std::size_t h; (h = FindSection(section)) != std::string::npos;)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(h),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)));
}

std::string IniDocument::Text() const {
  std::string out;
  for (const auto& l : lines_) out += l.text + l.eol;
  return out;
}

}  // namespace lumaro
