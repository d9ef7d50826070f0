// The tags that tell the named areas of one root apart. Every block handle
// carries its area's tag, so a handle of one area never locks a block of
// another: the tags come from a table of the root that gives each area name a
// tag of its own, the same in every process, instead of a hash of the name
// (8 bits of a hash give some pairs of names one tag).
#pragma once

#include <cstdint>
#include <string>

namespace lumaro::blockmem {

// Keeps the root's tag table mapped in this process: every process with an
// area open maps it, so the tags of live areas outlast any one process. Called
// at each area opening, under that area's mutex.
void HoldAreaTags();

// The tag (1 to 255) of the area `name` of the current root: the one it was
// given before, else the next free one. With all 255 given out, or no table,
// a tag from the name's hash, which may be another name's.
std::uint32_t AreaTagOf(const std::string& name);

}  // namespace lumaro::blockmem
