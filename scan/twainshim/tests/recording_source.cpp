// A real data source for the redirector's tests ("shimsrc.dll"): it notes
// each process attach and detach, and each triplet it is handed, as a line
// of C:\SHIMSRC.LOG; answers its identity; and throws a C++ exception for
// DG_CONTROL / DAT_XFERGROUP / MSG_GET.
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/kernel/module_definition.h"
#include "platform/kernel/paths.h"
#include "platform/twain/twain.h"

namespace {

void Note(const std::string& line) {
  std::ofstream(lumaro::HostPathOf("C:\\SHIMSRC.LOG"), std::ios::app) << line << "\n";
}

TW_UINT16 DS_Entry(TW_IDENTITY*, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
  Note("call " + std::to_string(argument) + " " + std::to_string(message));
  if (message == MSG_PROCESSEVENT) return TWRC_NOTDSEVENT;
  if (group == DG_CONTROL && argument == DAT_XFERGROUP) throw std::runtime_error("recording source");
  if (group == DG_CONTROL && argument == DAT_IDENTITY && message == MSG_GET) {
    TW_IDENTITY id{};
    id.Version = {2, 5, TWLG_USA, TWCY_USA, "2.5 recording"};
    id.ProtocolMajor = 1;
    id.ProtocolMinor = 7;
    id.SupportedGroups = DG_CONTROL | DG_IMAGE;
    std::snprintf(id.Manufacturer, sizeof id.Manufacturer, "Recording Works");
    std::snprintf(id.ProductFamily, sizeof id.ProductFamily, "Recording Family");
    std::snprintf(id.ProductName, sizeof id.ProductName, "Recording Source");
    *static_cast<TW_IDENTITY*>(data) = id;
  }
  return TWRC_SUCCESS;
}

BOOL RecordingMain(HINSTANCE, DWORD reason, LPVOID) {
  Note(reason == DLL_PROCESS_ATTACH ? "attach" : "detach");
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {{"DS_Entry", 0, LUMARO_EXPORT_ADDRESS(DS_Entry)}};

}  // namespace

LUMARO_DEFINE_MODULE(twainshim_test_source, "shimsrc.dll", RecordingMain, kExports)
