// Choice lists written as one text, every item ended by "|": "RGB|CMYK|".
// Text after the last "|" is no item.
#pragma once

#include <string>
#include <vector>

namespace docscope::dlg {

std::vector<std::string> SplitItems(const std::string& items);

}  // namespace docscope::dlg
