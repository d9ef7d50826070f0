// The spool file of the fuzz input: the stand-in file calls read it.
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint8_t>& FuzzSpool();
