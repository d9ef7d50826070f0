// Any text as a capability description: the writer refuses it with a line
// number or writes a file the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "printing/printcore/bfd_qxc_file.h"
#include "printing/printcore/qxcbuild/capability_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  qxc::BuildResult built = qxc::BuildCapabilityFile(text);
  if (built.error.empty()) {
    BFDQXCFile file(built.bytes.data(), static_cast<std::uint32_t>(built.bytes.size()));
    if (!file.IsValid()) std::abort();
  } else if (built.error.rfind("line ", 0) != 0 || !built.bytes.empty()) {
    std::abort();
  }
  return 0;
}
