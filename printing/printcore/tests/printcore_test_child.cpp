// Child process of the printer object library's tests.
//   hold <first> <count> <marker file>: makes virtual printers for the printers
//   "P<first>" ... defined by the parent, opens a job on the first (which marks
//   its port busy), writes "ready" to the marker and waits to be stopped.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_data_encapsulator.h"
#include "printing/printcore/vp_device_context.h"

int main(int argc, char** argv) {
  if (argc != 5 || std::strcmp(argv[1], "hold") != 0) return 2;
  int first = std::atoi(argv[2]);
  int count = std::atoi(argv[3]);
  std::vector<std::unique_ptr<CSPerPrinter>> printers;
  std::vector<VirtualPrinter*> vps;
  for (int i = first; i < first + count; ++i) {
    std::string name = "P" + std::to_string(i);
    std::u16string wide(name.begin(), name.end());
    std::int32_t error = 1;
    printers.push_back(std::make_unique<CSPerPrinter>(&error, u"", wide.c_str()));
    if (error != 0) return 3;
    VirtualPrinter* vp = nullptr;
    if (VPCreate2(printers.back().get(), &vp, 0, 1) != 0) return 4;
    vps.push_back(vp);
  }
  std::int32_t error = 0;
  vps[0]->AttachEncapsulator(new VPDataEncapsulator(vps[0]->Capabilities(), vps[0]->PerPrinter(), &error, 0xFF));
  std::unique_ptr<CSMemCollection> memory(new CSMemCollection);
  VPDeviceContext dc;
  dc.memory = memory.get();
  std::uint32_t handle = 0;
  if (vps[0]->OpenJob(&dc, &handle) != 0) return 5;
  FILE* marker = std::fopen(argv[4], "w");
  if (marker == nullptr) return 6;
  std::fputs("ready\n", marker);
  std::fclose(marker);
  sleep(60);
  return 0;
}
