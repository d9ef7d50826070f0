// Text between the toolbox's UTF-16 and the 8-bit calls of windows, menus,
// profiles and message boxes, in the root's code page.
#pragma once

#include <string>

namespace carepanel {

std::string Narrow(const std::u16string& text);
std::u16string Widen(const std::string& text);

}  // namespace carepanel
