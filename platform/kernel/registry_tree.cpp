#include "platform/kernel/registry_tree.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "platform/kernel/codepage.h"
#include "platform/kernel/quoted_text.h"

namespace lumaro {
namespace {

constexpr const char* kChangeLine = "change ";


void Format(const RegistryKey& key, const std::string& path, std::string& out) {
  if (!path.empty()) {
    out += "key ";
    AppendQuotedText(out, path);
    out += '\n';
    for (const auto& v : key.values) {
      out += "value ";
      AppendQuotedText(out, v.name);
      out += ' ' + std::to_string(v.type) + ' ';
      AppendQuotedText(out, v.data);
      out += '\n';
    }
  }
  for (const auto& sub : key.subkeys) Format(*sub, path.empty() ? sub->name : path + "\\" + sub->name, out);
}

}  // namespace

RegistryKey* RegistryKey::Find(const std::string& subkey) {
  NoCaseRules rules;
  for (auto& k : subkeys)
    if (rules.Compare(k->name.c_str(), subkey.c_str()) == 0) return k.get();
  return nullptr;
}

RegistryKey* RegistryKey::FindOrAdd(const std::string& subkey, bool& created) {
  created = false;
  if (RegistryKey* k = Find(subkey)) return k;
  auto key = std::make_unique<RegistryKey>();
  key->name = subkey;
  NoCaseRules rules;
  auto at = std::lower_bound(subkeys.begin(), subkeys.end(), subkey,
                             [&](const std::unique_ptr<RegistryKey>& k, const std::string& n) {
                               return rules.Compare(k->name.c_str(), n.c_str()) < 0;
                             });
  created = true;
  return subkeys.insert(at, std::move(key))->get();
}

bool RegistryKey::Remove(const std::string& subkey) {
  NoCaseRules rules;
  for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
    if (rules.Compare((*it)->name.c_str(), subkey.c_str()) == 0) {
      subkeys.erase(it);
      return true;
    }
  }
  return false;
}

RegistryValue* RegistryKey::FindValue(const std::string& value_name) {
  NoCaseRules rules;
  for (auto& v : values)
    if (rules.Compare(v.name.c_str(), value_name.c_str()) == 0) return &v;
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
  // The values of each key read so far, by folded name: a key of thousands
  // of values is read in one pass, not one search of the values a line.
  NoCaseRules rules;
  std::unordered_map<RegistryKey*, std::unordered_map<std::string, std::size_t>> values_of;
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
      if (!ReadQuotedText(line, pos, a) || pos != line.size()) continue;
      RegistryKey* k = root.get();
      bool created;
      for (const auto& name : SplitKeyPath(a)) k = k->FindOrAdd(name, created);
      current = (k == root.get()) ? nullptr : k;
    } else if (line.rfind("value ", 0) == 0 && current) {
      pos = 6;
      if (!ReadQuotedText(line, pos, a) || pos >= line.size() || line[pos] != ' ') continue;
      std::size_t type_end = line.find(' ', pos + 1);
      if (type_end == std::string::npos) continue;
      unsigned long type = 0;
      if (std::sscanf(line.substr(pos + 1, type_end - pos - 1).c_str(), "%lu", &type) != 1) continue;
      pos = type_end + 1;
      if (!ReadQuotedText(line, pos, b) || pos != line.size()) continue;
      auto [known, fresh] = values_of[current].try_emplace(rules.Key(a), current->values.size());
      if (fresh) {
        current->values.push_back({a, static_cast<std::uint32_t>(type), b});
      } else {
        RegistryValue& v = current->values[known->second];
        v.type = static_cast<std::uint32_t>(type);
        v.data = b;
      }
    }
  }
  return root;
}

std::string FormatRegistryFile(const RegistryKey& root, std::uint64_t change) {
  std::string out = "LUMARO REGISTRY 1\n";
  if (change) out += kChangeLine + std::to_string(change) + "\n";
  Format(root, "", out);
  return out;
}

std::uint64_t RegistryFileChange(std::string_view head) {
  std::string_view header = "LUMARO REGISTRY 1\n";
  if (head.substr(0, header.size()) != header) return 0;
  head.remove_prefix(header.size());
  std::string_view line = kChangeLine;
  if (head.substr(0, line.size()) != line) return 0;
  head.remove_prefix(line.size());
  std::uint64_t change = 0;
  for (char c : head) {
    if (c < '0' || c > '9') return c == '\n' ? change : 0;
    if (change > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return 0;
    change = change * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return 0;  // the line does not end within what was read
}

}  // namespace lumaro
