// The registry's contents in memory and in its file: a tree of keys (names
// compared regardless of case, subkeys kept sorted) holding typed values.
//
// The file is text, one entry a line, strings quoted with \\, \" and \xHH
// escapes so that any byte survives:
//   LUMARO REGISTRY 1
//   change 41
//   key "Software\\Corvatek"
//   value "DefDevID" 1 "1\x00"
// A value belongs to the key line before it. A damaged line is skipped; the
// lines around it still load. The change line counts the writes of the file,
// so that a reader holding its contents can tell a rewrite from the file it
// read even where size and time stamp are the same (a file without it is at 0).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
PLATFORM_API std::string FormatRegistryFile(const RegistryKey& root, std::uint64_t change = 0);
// The change count of a file from its first bytes (the first 64 suffice): 0
// when it has none.
PLATFORM_API std::uint64_t RegistryFileChange(std::string_view head);

}  // namespace lumaro
