// Child process of the printer object library's tests.
//   hold <first> <count> <marker file>: makes virtual printers for the printers
//   "P<first>" ... defined by the parent, opens a job on the first (which marks
//   its port busy), writes "ready" to the marker and waits to be stopped.
//   toolbox <model> <marker file>: registers a window in the toolbox instance
//   table, writes "ready", and on message 1040 writes "1040 <page> <printer>"
//   and ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_mem_collection.h"
#include "platform/windows.h"
#include "printing/common/cs_strings.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_data_encapsulator.h"
#include "printing/printcore/vp_device_context.h"

namespace {

const char* g_marker = nullptr;
std::uint32_t g_model = 0;

void Mark(const char* text) {
  FILE* marker = std::fopen(g_marker, "a");
  if (marker == nullptr) std::exit(6);
  std::fputs(text, marker);
  std::fclose(marker);
}

LRESULT CALLBACK ToolboxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kTboxStartPageMessage) {
    TboxInstTable table;
    char16_t name[128];
    std::int32_t page = 0;
    table.PendingStart(g_model, name, 128, &page);
    char narrow[128];
    CSiChar2Char(narrow, name);
    std::string line = "1040 " + std::to_string(wparam) + " " + std::to_string(page) + " " + narrow + "\n";
    Mark(line.c_str());
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

int Toolbox(std::uint32_t model, const char* marker) {
  g_marker = marker;
  g_model = model;
  WNDCLASS wc{};
  wc.lpfnWndProc = ToolboxProc;
  wc.lpszClassName = "TestToolbox";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "TestToolbox", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return 7;
  TboxInstTable table;
  if (!table.IsValid() || table.Register(model, window, 22) < 0) return 8;
  Mark("ready\n");
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "toolbox") == 0)
    return Toolbox(static_cast<std::uint32_t>(std::atoi(argv[2])), argv[3]);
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
