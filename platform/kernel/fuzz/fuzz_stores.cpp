// Fuzzes the parsers of the layer's own stored files: the registry file, the
// resource file (and the dialog templates in it), INI text and resource scripts. The first byte picks one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/dialog_template.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/registry_tree.h"
#include "platform/kernel/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: {
      auto root = lumaro::ParseRegistryFile(text);
      // What was read must write and read back the same.
      std::string once = lumaro::FormatRegistryFile(*root);
      if (lumaro::FormatRegistryFile(*lumaro::ParseRegistryFile(once)) != once) __builtin_trap();
      break;
    }
    case 1: {
      auto entries = lumaro::ReadResourceFile({data + 1, size - 1});
      if (entries) {
        for (const auto& e : *entries) {
          for (unsigned i = 0; i < 16; ++i) lumaro::StringFromBlock(e.data, i);
          // A dialog template read must write back the same bytes.
          if (auto dialog = lumaro::ReadDialogTemplate(e.data)) {
            if (lumaro::WriteDialogTemplate(*dialog) != e.data) __builtin_trap();
          }
        }
        if (lumaro::WriteResourceFile(*entries) != std::vector<std::uint8_t>(data + 1, data + size)) __builtin_trap();
      }
      break;
    }
    case 2: {
      lumaro::IniDocument doc(text);
      for (const auto& section : doc.Sections()) {
        if (auto keys = doc.Keys(section))
          for (const auto& key : *keys) doc.Value(section, key);
      }
      doc.Set("Fuzz", "key", "value");
      lumaro::IniDocument again(doc.Text());
      if (again.Value("Fuzz", "key") != std::string("value")) __builtin_trap();
      doc.DeleteSection("Fuzz");
      break;
    }
    default: {
      std::vector<lumaro::ResourceEntry> out;
      std::string error;
      lumaro::CompileResourceScript(text, out, error, "/nonexistent");
      break;
    }
  }
  return 0;
}
