// Quoted texts in the layer's own text files (registry file, resource
// scripts): "..." with \\, \", \n, \t, \r and \xHH escapes.
#pragma once

#include <string>

namespace lumaro {

// Reads a quoted text at `pos` (blanks before it skipped) and moves `pos`
// past it; false when it is malformed or unterminated.
bool ReadQuotedText(const std::string& line, std::size_t& pos, std::string& out);
// Appends `text` quoted, control bytes as \xHH, so any byte survives a line.
void AppendQuotedText(std::string& out, const std::string& text);

}  // namespace lumaro
