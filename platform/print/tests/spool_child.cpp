// A second process for the spooler's tests:
//   raw PRINTER TAG CHUNKS DELAY_MS   one raw job of CHUNKS writes "TAG i|", DELAY_MS apart
//   ids PRINTER N                     N raw jobs one after another; prints their ids
//   hold PRINTER READY_FILE FLAG_FILE starts a raw job writing "held", writes its id to
//                                     READY_FILE, and ends it once FLAG_FILE exists
//   delete PRINTER JOB                asks the spooler to delete the job
//   pause PRINTER / resume PRINTER    pauses or resumes the printer
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace {

std::u16string Wide(const char* text) {
  std::u16string out;
  for (; *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

HANDLE Open(const char* name) {
  HANDLE printer = nullptr;
  std::u16string wide = Wide(name);
  return OpenPrinterW(wide.c_str(), &printer, nullptr) ? printer : nullptr;
}

DWORD StartRaw(HANDLE printer) {
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"child job"), nullptr, const_cast<LPWSTR>(u"RAW")};
  return StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
}

bool Write(HANDLE printer, const std::string& text) {
  DWORD written = 0;
  return WritePrinter(printer, const_cast<char*>(text.data()), static_cast<DWORD>(text.size()), &written) &&
         written == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  std::string command = argv[1];
  HANDLE printer = Open(argv[2]);
  if (!printer) return 2;
  if (command == "raw" && argc == 6) {
    if (!StartRaw(printer)) return 3;
    for (int i = 0; i < std::atoi(argv[4]); ++i) {
      if (!Write(printer, std::string(argv[3]) + " " + std::to_string(i) + "|")) return 4;
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[5])));
    }
    return EndDocPrinter(printer) ? 0 : 5;
  }
  if (command == "ids" && argc == 4) {
    for (int i = 0; i < std::atoi(argv[3]); ++i) {
      DWORD id = StartRaw(printer);
      if (!id || !EndDocPrinter(printer)) return 3;
      std::printf("%u\n", id);
    }
    return 0;
  }
  if (command == "hold" && argc == 5) {
    DWORD id = StartRaw(printer);
    if (!id || !Write(printer, "held")) return 3;
    std::ofstream(std::string(argv[3]) + ".tmp") << id;
    std::rename((std::string(argv[3]) + ".tmp").c_str(), argv[3]);
    for (int wait = 0; wait < 1000 && access(argv[4], F_OK) != 0; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return EndDocPrinter(printer) ? 0 : 5;
  }
  if ((command == "pause" || command == "resume") && argc == 3)
    return SetPrinterW(printer, 0, nullptr, command == "pause" ? PRINTER_CONTROL_PAUSE : PRINTER_CONTROL_RESUME) ? 0 : 3;
  if (command == "delete" && argc == 4)
    return SetJobW(printer, static_cast<DWORD>(std::atoi(argv[3])), 0, nullptr, JOB_CONTROL_DELETE) ? 0 : 3;
  return 64;
}
