// The viewer as the main program's scan hand-off meets it, staged as
// "hbviewer.exe": started with "-s" or "-e", "-h <window>" and
// "-m <message>", it sends the message to that window with its own window
// in wParam and logs each WM_COPYDATA it then receives. It ends at dwData 0
// or after a hand-over.
//   Log C:\HBTEST\viewer.log: "started -s|-e WINDOW MESSAGE", "reported",
//   "copydata DWDATA SIZE HEX" and "ended"; each block's bytes also go to
//   C:\HBTEST\viewer_N.bin (N from 1).
//   C:\HBTEST\viewer_report.txt, when present, holds "late MS" (report
//   after MS of the root clock), "after TEXT" (report once the root's debug
//   log has a line TEXT) or "never" (report nothing, end after 10 s of the
//   root clock).
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "apps/homebase/tests/requester_log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug_output.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

constexpr char kLog[] = "viewer";
bool done = false;
int blocks = 0;

std::string Hex(const BYTE* bytes, DWORD size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (DWORD i = 0; i < size; ++i) out += std::string{kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
  return out;
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    const auto* bytes = static_cast<const BYTE*>(data->lpData);
    homebase::test::AppendTestLog(kLog, "copydata " + std::to_string(data->dwData) + " " +
                                            std::to_string(data->cbData) + " " + Hex(bytes, bytes ? data->cbData : 0) +
                                            " from " + std::to_string(wparam));
    std::string bin = homebase::test::TestLogPath(kLog);
    bin = bin.substr(0, bin.size() - 4) + "_" + std::to_string(++blocks) + ".bin";
    std::ofstream(bin, std::ios::binary).write(reinterpret_cast<const char*>(bytes), bytes ? data->cbData : 0);
    done = true;
    return TRUE;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode;
  unsigned long window = 0, message = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-s") || !std::strcmp(argv[i], "-e")) mode = argv[i];
    else if (!std::strcmp(argv[i], "-h") && i + 1 < argc) window = std::strtoul(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "-m") && i + 1 < argc) message = std::strtoul(argv[++i], nullptr, 10);
  }
  homebase::test::AppendTestLog(kLog, "started " + mode + " " + std::to_string(window) + " " + std::to_string(message));
  std::string how, argument;
  {
    std::string path = homebase::test::TestLogPath("viewer_report");
    std::ifstream report(path.substr(0, path.size() - 4) + ".txt");
    report >> how;
    std::getline(report >> std::ws, argument);
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.lpszClassName = "HomebaseViewerStandin";
  RegisterClass(&wc);
  HWND self = CreateWindow(wc.lpszClassName, "viewer", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
  HWND peer = HWND::FromValue(static_cast<std::uint32_t>(window));
  if (how == "late") {
    std::uint64_t end = lumaro::RootClockMilliseconds() + std::strtoull(argument.c_str(), nullptr, 10);
    lumaro::user::PumpMessagesUntil([&] { return lumaro::RootClockMilliseconds() >= end; }, 600000);
  } else if (how == "after") {
    lumaro::user::PumpMessagesUntil([&] {
      std::ifstream log(lumaro::DebugLogPath());
      for (std::string line; std::getline(log, line);)
        if (line == argument) return true;
      return false;
    }, 600000);
  }
  if (how != "never") {
    SendMessage(peer, message, self.Value(), 0);
    homebase::test::AppendTestLog(kLog, "reported");
  }
  std::uint64_t give_up = lumaro::RootClockMilliseconds() + (how == "never" ? 10000 : 900000);
  lumaro::user::PumpMessagesUntil([&] { return done || lumaro::RootClockMilliseconds() >= give_up; }, 900000);
  homebase::test::AppendTestLog(kLog, "ended");
  return 0;
}
