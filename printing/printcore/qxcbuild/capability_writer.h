// Builds a printer capability file from its readable text description.
//
// The description is a list of sections, "[kind]" or "[kind number]", each with
// "key = value" lines; "#" starts a comment. Numbers are decimal or 0x hex;
// byte strings are quoted with C escapes ("\033&l0H"); names are plain text.
// Kinds: identity, basic, encapsulator, escape N, paper N, media N, source N,
// printmode (repeatable), event N, alert N, alertswitches, record N (raw hex),
// animation, version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qxc {

struct BuildResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success: "line N: what is wrong"
};

BuildResult BuildCapabilityFile(const std::string& description);

}  // namespace qxc
