// qxcbuild: writes a printer capability file from its text description.
//   qxcbuild <description.txt> <output file>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "printing/printcore/qxcbuild/capability_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qxcbuild <description> <capability file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qxcbuild: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  qxc::BuildResult built = qxc::BuildCapabilityFile(text.str());
  if (!built.error.empty()) {
    std::fprintf(stderr, "qxcbuild: %s: %s\n", argv[1], built.error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "qxcbuild: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
