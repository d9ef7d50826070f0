#include "platform/kernel/registry_tree.h"

#include <algorithm>
#include <cstdio>

#include "platform/kernel/codepage.h"

namespace lumaro {
namespace {

bool Less(const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) < 0; }
bool Same(const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) == 0; }

void Quote(std::string& out, const std::string& s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (unsigned char c : s) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string at `pos`; false when it is malformed.
bool Unquote(const std::string& line, std::size_t& pos, std::string& out) {
  out.clear();
  if (pos >= line.size() || line[pos] != '"') return false;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++pos >= line.size()) return false;
    if (line[pos] == 'x') {
      if (pos + 2 >= line.size()) return false;
      int hi = HexDigit(line[pos + 1]), lo = HexDigit(line[pos + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      pos += 2;
    } else {
      out += line[pos];
    }
  }
  return false;
}

void Format(const RegistryKey& key, const std::string& path, std::string& out) {
  if (!path.empty()) {
    out += "key ";
    Quote(out, path);
    out += '\n';
    for (const auto& v : key.values) {
      out += "value ";
      Quote(out, v.name);
      out += ' ' + std::to_string(v.type) + ' ';
      Quote(out, v.data);
      out += '\n';
    }
  }
  for (const auto& sub : key.subkeys) Format(*sub, path.empty() ? sub->name : path + "\\" + sub->name, out);
}

}  // namespace

RegistryKey* RegistryKey::Find(const std::string& subkey) {
  for (auto& k : subkeys)
    if (Same(k->name, subkey)) return k.get();
  return nullptr;
}

RegistryKey* RegistryKey::FindOrAdd(const std::string& subkey, bool& created) {
  created = false;
  if (RegistryKey* k = Find(subkey)) return k;
  auto key = std::make_unique<RegistryKey>();
  key->name = subkey;
  auto at = std::lower_bound(subkeys.begin(), subkeys.end(), subkey,
                             [](const std::unique_ptr<RegistryKey>& k, const std::string& n) { return Less(k->name, n); });
  created = true;
  return subkeys.insert(at, std::move(key))->get();
}

bool RegistryKey::Remove(const std::string& subkey) {
  for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
    if (Same((*it)->name, subkey)) {
      subkeys.erase(it);
      return true;
    }
  }
  return false;
}

RegistryValue* RegistryKey::FindValue(const std::string& value_name) {
  for (auto& v : values)
    if (Same(v.name, value_name)) return &v;
  return nullptr;
}

std::vector<std::string> SplitKeyPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::unique_ptr<RegistryKey> ParseRegistryFile(const std::string& text) {
  auto root = std::make_unique<RegistryKey>();
  RegistryKey* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    std::size_t pos;
    std::string a, b;
    if (line.rfind("key ", 0) == 0) {
      pos = 4;
      current = nullptr;
      if (!Unquote(line, pos, a) || pos != line.size()) continue;
      RegistryKey* k = root.get();
      bool created;
      for (const auto& name : SplitKeyPath(a)) k = k->FindOrAdd(name, created);
      current = (k == root.get()) ? nullptr : k;
    } else if (line.rfind("value ", 0) == 0 && current) {
      pos = 6;
      if (!Unquote(line, pos, a) || pos >= line.size() || line[pos] != ' ') continue;
      std::size_t type_end = line.find(' ', pos + 1);
      if (type_end == std::string::npos) continue;
      unsigned long type = 0;
      if (std::sscanf(line.substr(pos + 1, type_end - pos - 1).c_str(), "%lu", &type) != 1) continue;
      pos = type_end + 1;
      if (!Unquote(line, pos, b) || pos != line.size()) continue;
      if (RegistryValue* v = current->FindValue(a)) {
        v->type = static_cast<std::uint32_t>(type);
        v->data = b;
      } else {
        current->values.push_back({a, static_cast<std::uint32_t>(type), b});
      }
    }
  }
  return root;
}

std::string FormatRegistryFile(const RegistryKey& root) {
  std::string out = "LUMARO REGISTRY 1\n";
  Format(root, "", out);
  return out;
}

}  // namespace lumaro
