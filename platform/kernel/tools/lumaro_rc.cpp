// The resource compiler: lumaro_rc <script> <output .res>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/kernel/resource_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lumaro_rc <script> <output>\n");
    return 64;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "lumaro_rc: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string script(std::istreambuf_iterator<char>(in), {});
  std::string dir = argv[1];
  dir = dir.find('/') == std::string::npos ? "." : dir.substr(0, dir.rfind('/'));
  std::vector<lumaro::ResourceEntry> entries;
  std::string error;
  if (!lumaro::CompileResourceScript(script, entries, error, dir)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  auto bytes = lumaro::WriteResourceFile(entries);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
