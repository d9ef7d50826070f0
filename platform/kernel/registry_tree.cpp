#include "platform/kernel/registry_tree.h"

#include <algorithm>
#include <cstdio>

#include "platform/kernel/codepage.h"
#include "platform/kernel/quoted_text.h"

namespace lumaro {
namespace {

bool Less(const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) < 0; }
bool Same(const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) == 0; }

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
