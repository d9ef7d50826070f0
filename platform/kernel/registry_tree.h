// The registry's contents in memory and in its file: a tree of keys (names
// compared regardless of case, subkeys kept sorted) holding typed values.
//
// The file is text, one entry a line, strings quoted with \\, \" and \xHH
// escapes so that any byte survives:
//   LUMARO REGISTRY 1
//   key "Software\\Corvatek"
//   value "DefDevID" 1 "1\x00"
// A value belongs to the key line before it. A damaged line is skipped; the
// lines around it still load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro {

struct RegistryValue {
  std::string name;
  std::uint32_t type = 0;
  std::string data;
};

struct PLATFORM_API RegistryKey {
  std::string name;
  std::vector<std::unique_ptr<RegistryKey>> subkeys;  // sorted regardless of case
  std::vector<RegistryValue> values;                  // in the order written

  RegistryKey* Find(const std::string& subkey);
  // Finds or makes the subkey; `created` tells which.
  RegistryKey* FindOrAdd(const std::string& subkey, bool& created);
  bool Remove(const std::string& subkey);
  RegistryValue* FindValue(const std::string& value_name);
};

// Splits "A\\B\\C" into its names; empty names are dropped.
PLATFORM_API std::vector<std::string> SplitKeyPath(const std::string& path);

PLATFORM_API std::unique_ptr<RegistryKey> ParseRegistryFile(const std::string& text);
PLATFORM_API std::string FormatRegistryFile(const RegistryKey& root);

}  // namespace lumaro
