// An INI file as Python's configparser reads it, keys in their case: tests
// judge the profile files the suite writes with a reader we did not write.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "platform/testing/shell_output.h"

namespace lumaro::test {

// "section.key" -> value; a line without "=" reads as the key with "None".
inline std::map<std::string, std::string> IniValues(const std::string& host_path) {
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None,strict=False,allow_no_value=True)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1])\n"
      "[print(s+\".\"+k+\"=\"+str(v)) for s in c.sections() for k,v in c[s].items()]\n";
  const std::string out = ShellOutput("python3 -c '" + script + "' '" + host_path + "'");
  std::map<std::string, std::string> values;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  return values;
}

}  // namespace lumaro::test
