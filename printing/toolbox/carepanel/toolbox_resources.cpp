// The toolbox's resource module and its texts.
#include "printing/toolbox/carepanel/toolbox_resources.h"

#include <vector>

#include "platform/windows.h"
#include "printing/common/cs_library.h"

namespace carepanel {

// Loads the resource module on the first call and keeps the result, a failed load included, for
// the life of the process; the text lookups here build on it and yield an empty text without it.
HMODULE ResourceModule() {
  static HMODULE module = [] {
    HMODULE loaded = nullptr;
    CSLoadLibrary(kResourceModule, &loaded);
    return loaded;
  }();
  return module;
}

std::u16string LoadText(std::uint32_t id, std::uint32_t capacity) {
  HMODULE module = ResourceModule();
  if (module == nullptr) return {};
  // One unit more for the terminator: a capacity of 120 gives 121.
  std::vector<char16_t> buffer(capacity + 1, 0);
  int n = LoadStringW(module, id, buffer.data(), static_cast<int>(buffer.size()));
  if (n <= 0) return {};
  return std::u16string(buffer.data(), static_cast<std::size_t>(n));
}

std::uint32_t ModelFromName(const std::u16string& modelName) {
  for (std::uint32_t model = 0; model <= kLastModel; ++model) {
    std::u16string name = LoadText(kModelNameBase + model, 129);
    // Missing strings are skipped, so an empty name matches no model.
    if (!name.empty() && name == modelName) return model;
  }
  return kNoModel;
}

std::u16string WithoutTrailingColon(std::u16string text) {
  if (!text.empty() && text.back() == u':') text.pop_back();
  return text;
}

}  // namespace carepanel
