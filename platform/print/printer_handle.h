// An open printer of this process: its name and the raw job in progress.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/kernel_object.h"
#include "platform/kernel/registry.h"
#include "platform/print/job_table.h"

namespace lumaro::print {

struct PrinterRecord {
  std::string name;
  std::string port;
  std::string driver;
  DWORD attributes = 0;
  DWORD status = 0;  // PRINTER_STATUS_PAUSED while paused
};

class PrinterHandle : public KernelObject {
 public:
  PrinterHandle() : KernelObject(KernelObjectKind::kOther) {}
  ~PrinterHandle() override { EndJob(false); }
  // Ends the raw job in progress: its bytes reach the port, or with `discard`
  // nothing does; false when they could not all be written.
  bool EndJob(bool discard);

  std::string name;
  std::unique_ptr<OpenJob> job;  // the raw job in progress
  std::string output;            // host path of the file the job goes to (or of its port's lock)
  std::string output_lock;       // host path whose lock guards the output, when not the file's own
  int device_port = -1;          // the device port the job goes to instead (device_port.h)
};

bool ReadPrinter(const std::string& name, PrinterRecord* record);
// A text value of an open registry key (the registry's code page).
bool ReadRegistryText(HKEY key, const char* value, std::string* out);
void WriteRegistryText(HKEY key, const char* value, const std::string& text);
// The registry key of a printer below HKEY_LOCAL_MACHINE.
std::string PrinterKey(const std::string& printer);
// The printer's default devmode as SetPrinterW stored it (empty: none).
std::vector<BYTE> ReadDefaultDevmode(const std::string& printer);
// Whether a devmode (or none) may be kept: its declared sizes are sane.
bool SaneDevmode(const void* devmode);
// Pauses or resumes the printer (PRINTER_CONTROL_PAUSE, _RESUME); other
// commands are refused.
bool ControlPrinter(const std::string& name, DWORD command);
// Keeps a devmode by its own declared sizes as the printer's default (open
// printer key); true for none, false for one whose sizes are not sane.
bool WriteDefaultDevmode(HKEY key, const void* devmode);
// Tells the module of the printer's driver of a printer event: its answer,
// TRUE when it has no DrvPrinterEvent.
BOOL SendPrinterEvent(const std::string& printer, int event);

// A printer driver as AddPrinterDriverW registered it.
struct DriverRecord {
  DWORD version = 0;
  std::string name;
  std::string environment;
  std::string driver_file;
  std::string data_file;
  std::string config_file;
  std::string help_file;
  std::u16string dependent_files;  // zero-separated names, ending in two zeros
  std::string monitor;
  std::string default_datatype;
};
bool ReadDriver(const std::string& name, DriverRecord* record);
std::vector<std::string> PrinterNames();
std::shared_ptr<PrinterHandle> LookupPrinter(HANDLE handle);

}  // namespace lumaro::print
