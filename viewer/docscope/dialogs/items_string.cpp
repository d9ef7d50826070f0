#include "viewer/docscope/dialogs/items_string.h"

namespace docscope::dlg {

std::vector<std::string> SplitItems(const std::string& items) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t bar = items.find('|'); bar != std::string::npos; bar = items.find('|', start)) {
    out.push_back(items.substr(start, bar - start));
    start = bar + 1;
  }
  return out;
}

}  // namespace docscope::dlg
