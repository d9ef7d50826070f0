/*
 * Sends spool reads through one process-wide function pointer, which starts as the file reader and
 * can be swapped at run time.
 */
#include "printing/render/bandmill/spool_reader.h"

#include "platform/kernel/lfile.h"

namespace bandmill {
namespace {

// Seeks, then reads; a position the 32-bit seek cannot name reads nothing.
std::uint32_t ReadFile(std::uint32_t file, std::uint32_t offset, void* buffer, std::uint32_t length) {
  const HFILE handle = static_cast<HFILE>(file);
  if (offset > 0x7FFFFFFFu || _llseek(handle, static_cast<LONG>(offset), 0) != static_cast<LONG>(offset)) return 0;
  const UINT n = _lread(handle, buffer, length);
  // HFILE_ERROR as a UINT would pass for a huge byte count, so a failed read counts as 0 bytes.
  return n == static_cast<UINT>(HFILE_ERROR) ? 0 : n;
}

SpoolReadProc g_reader = &ReadFile;

}  // namespace

std::uint32_t SpoolRead(std::uint32_t file, std::uint32_t offset, void* buffer, std::uint32_t length) {
  return g_reader(file, offset, buffer, length);
}

void SetSpoolReader(SpoolReadProc reader) { g_reader = reader ? reader : &ReadFile; }

}  // namespace bandmill
