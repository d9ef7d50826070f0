// The status window's tests: a stand-in for what the window needs of the
// rest of the library, holding the device record and state block in this
// process and recording the programs, cancels and help links asked for.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devgate/stat/stat_host.h"

namespace devgate::test {

struct StatHostStandIn {
  std::vector<std::uint8_t> record;
  StatState block{};
  bool block_made = false;
  std::string cache_file;  // the device's cache INI, a Windows path
  std::string product_ini;
  std::vector<std::uint8_t> counters;
  std::map<DWORD, DWORD> pens;
  std::vector<std::pair<std::string, std::string>> launched;  // key, arguments
  UINT launch_result = 33;
  std::vector<WORD> cancels;
  LONG cancel_result = 0;
  std::vector<DWORD> help_links;
  HWND manager;
};
StatHostStandIn& Host();

}  // namespace devgate::test
