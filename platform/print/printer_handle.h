// An open printer of this process: its name and the raw job in progress.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/kernel_object.h"

namespace lumaro::print {

struct PrinterRecord {
  std::string name;
  std::string port;
  std::string driver;
  DWORD attributes = 0;
};

class PrinterHandle : public KernelObject {
 public:
  PrinterHandle() : KernelObject(KernelObjectKind::kOther) {}
  ~PrinterHandle() override { EndJob(); }
  // Closes the job's output; false when it could not be flushed.
  bool EndJob();

  std::string name;
  std::FILE* output = nullptr;
  DWORD jobId = 0;
};

bool ReadPrinter(const std::string& name, PrinterRecord* record);
std::vector<std::string> PrinterNames();
std::shared_ptr<PrinterHandle> LookupPrinter(HANDLE handle);

}  // namespace lumaro::print
