#include "printing/render/bandmill/spool_reader.h"

#include <unistd.h>

#include <cerrno>

namespace bandmill {
namespace {

std::uint32_t ReadFile(std::uint32_t file, std::uint32_t offset, void* buffer, std::uint32_t length) {
  std::uint32_t done = 0;
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (done < length) {
    const ssize_t n = pread(static_cast<int>(file), out + done, length - done, static_cast<off_t>(offset) + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::uint32_t>(n);
  }
  return done;
}

SpoolReadProc g_reader = &ReadFile;

}  // namespace

std::uint32_t SpoolRead(std::uint32_t file, std::uint32_t offset, void* buffer, std::uint32_t length) {
  return g_reader(file, offset, buffer, length);
}

void SetSpoolReader(SpoolReadProc reader) { g_reader = reader ? reader : &ReadFile; }

}  // namespace bandmill
