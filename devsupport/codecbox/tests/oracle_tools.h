// Outside tools that judge our output: a bounded way to run them, and the
// strip data of a TIFF file they wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace codecbox::test {

// Runs a shell command line, giving up after 30 s; true when it exited with 0.
bool RunTool(const std::string& command);

// The data of the first strip of the first image of a TIFF file (empty when
// the file cannot be read).
std::vector<std::uint8_t> FirstTiffStrip(const std::vector<std::uint8_t>& tiff);

}  // namespace codecbox::test
