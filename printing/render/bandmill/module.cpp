// bandmill's entry point and export table for the module loader.
#include "platform/kernel/module_definition.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/library_state.h"

namespace {

BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) bandmill::AttachProcess();
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"RBOpenPage", 0, LUMARO_EXPORT_ADDRESS(RBOpenPage)},
    {"RBClosePage", 0, LUMARO_EXPORT_ADDRESS(RBClosePage)},
    {"RBOutput", 0, LUMARO_EXPORT_ADDRESS(RBOutput)},
    {"RBPixel", 0, LUMARO_EXPORT_ADDRESS(RBPixel)},
    {"RBRealizeObject", 0, LUMARO_EXPORT_ADDRESS(RBRealizeObject)},
    {"RBColorInfo", 0, LUMARO_EXPORT_ADDRESS(RBColorInfo)},
    {"RBEnumDFonts", 0, LUMARO_EXPORT_ADDRESS(RBEnumDFonts)},
    {"RBBitBlt", 0, LUMARO_EXPORT_ADDRESS(RBBitBlt)},
    {"RBStretchDIBits", 0, LUMARO_EXPORT_ADDRESS(RBStretchDIBits)},
    {"RBNTTextOut", 0, LUMARO_EXPORT_ADDRESS(RBNTTextOut)},
    {"RBNTTextClosePage", 0, LUMARO_EXPORT_ADDRESS(RBNTTextClosePage)},
    {"RBExtTextOut", 0, LUMARO_EXPORT_ADDRESS(RBExtTextOut)},
    {"RLOpenPage", 0, LUMARO_EXPORT_ADDRESS(RLOpenPage)},
    {"RLRenderRPL", 0, LUMARO_EXPORT_ADDRESS(RLRenderRPL)},
    {"RLClosePage", 0, LUMARO_EXPORT_ADDRESS(RLClosePage)},
    {"RLCompact", 0, LUMARO_EXPORT_ADDRESS(RLCompact)},
    {"MODULE", 0, LUMARO_EXPORT_ADDRESS(MODULE)},
};

}  // namespace

LUMARO_DEFINE_MODULE(bandmill, "bandmill.dll", DllMain, kExports)
