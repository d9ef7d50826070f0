/*
 * Decides whether a print job leaves through the simulated device or stays with the port's file,
 * and carries it over in the first case. DevicePortOf yields a zero-based port number or -1, and
 * SendToDevice takes that number to open the channel. Both go through one table of chanio entry
 * points, filled on first use, and both refuse when an entry is missing.
 */
#include "platform/print/device_port.h"

#include <sys/stat.h>

#include <cctype>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/device/chanio.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"
#include "platform/print/winspool.h"

namespace lumaro::print {
namespace {

// How long one write may wait for the device to take bytes (root clock).
constexpr DWORD kWriteLimitMs = 30000;
constexpr DWORD kChunk = 65536;

struct Chanio {
  decltype(&MLCOpenChannel) open = nullptr;
  decltype(&MLCWrite) write = nullptr;
  decltype(&MLCCloseChannel) close = nullptr;
  decltype(&MLCGetDeviceId) device_id = nullptr;
  bool ok() const { return open && write && close && device_id; }
};

// chanio for as long as the process lives (it never unloads).
const Chanio& TheChanio() {
  // Initialised once, so a failed load is remembered too: later calls get the same incomplete
  // table and there is no second attempt.
  static const Chanio chanio = [] {
    Chanio c;
    HMODULE module = LoadLibrary("chanio.dll");
    if (!module) return c;
    c.open = reinterpret_cast<decltype(&MLCOpenChannel)>(GetProcAddress(module, "MLCOpenChannel"));
    c.write = reinterpret_cast<decltype(&MLCWrite)>(GetProcAddress(module, "MLCWrite"));
    c.close = reinterpret_cast<decltype(&MLCCloseChannel)>(GetProcAddress(module, "MLCCloseChannel"));
    c.device_id = reinterpret_cast<decltype(&MLCGetDeviceId)>(GetProcAddress(module, "MLCGetDeviceId"));
    return c;
  }();
  return chanio;
}

// "LPT1:" (or "LPT1") to "LPT4:": 0 to 3; -1 for other names.
int ParallelPortNumber(const std::string& port) {
  std::string name = port;
  if (!name.empty() && name.back() == ':') name.pop_back();
  // Exactly four characters must remain, which rules out "LPT10:"; "lpt2:" becomes "lpt2" and
  // gives '2' - '1' = 1.
  if (name.size() != 4 || CompareNoCase(name.substr(0, 3).c_str(), "LPT") != 0) return -1;
  if (name[3] < '1' || name[3] > '4') return -1;
  return name[3] - '1';
}

bool AskedForFile(HANDLE printer) {
  DWORD type = 0, needed = 0;
  std::vector<BYTE> value(64);
  if (GetPrinterDataW(printer, u"Port Output", &type, value.data(), static_cast<DWORD>(value.size()), &needed) !=
      ERROR_SUCCESS)
    return false;
  // The size comes back in bytes: "File" with its terminator is 10, so 5 units, and the loop below
  // drops the null.
  std::u16string text(reinterpret_cast<const char16_t*>(value.data()), needed / 2);
  while (!text.empty() && text.back() == 0) text.pop_back();
  std::string narrow;
  for (char16_t c : text) narrow += static_cast<char>(c < 0x80 ? c : '?');
  return CompareNoCase(narrow.c_str(), "File") == 0;
}

}  // namespace

int DevicePortOf(HANDLE printer, const std::string& port) {
  const int number = ParallelPortNumber(port);
  if (number < 0 || AskedForFile(printer)) return -1;
  struct stat st {};
  // Tested before TheChanio, so a root without the device folder never loads the library here.
  if (stat((SystemRootDirectory() + "/device").c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  const Chanio& chanio = TheChanio();
  if (!chanio.ok()) return -1;
  char id[256];
  return chanio.device_id(static_cast<DWORD>(number), id, sizeof id) > 0 ? number : -1;
}

bool SendToDevice(int port, std::FILE* in) {
  const Chanio& chanio = TheChanio();
  if (!chanio.ok() || in == nullptr) return false;
  DWORD size = kChunk, handle = 0;
  if (chanio.open(static_cast<DWORD>(port), kPrintChannel, 1, &size, &handle, HWND(), 0, 0, 0, 0) < 0) return false;
  std::vector<char> buffer(kChunk);
  bool ok = true;
  while (ok) {
    std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    // Zero bytes means either the end or a read error, and only ferror tells them apart.
    if (n == 0) {
      ok = std::ferror(in) == 0;
      break;
    }
    // A write may take part of the chunk: if 40000 of 65536 bytes go, the next pass offers the
    // remaining 25536.
    for (std::size_t done = 0; ok && done < n;) {
      LONG taken = chanio.write(handle, buffer.data() + done, static_cast<DWORD>(n - done), 1, kWriteLimitMs);
      if (taken <= 0) ok = false;
      else done += static_cast<std::size_t>(taken);
    }
  }
  // The device prints the job once its channel closes.
  if (chanio.close(handle) < 0) ok = false;
  // A failed read or write also reaches the close above; `in` stays open for the caller.
  return ok;
}

}  // namespace lumaro::print
