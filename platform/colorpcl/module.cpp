// The module's export table ("qxcpcl32.dll") and its printer-language table:
// the job start and end of the colour print stream.
#include "platform/colorpcl/module_parts.h"
#include "platform/copystage/pcl_stream.h"
#include "platform/kernel/module_definition.h"

namespace colorpcl {
namespace {

LONG JobStart(BYTE* out, LONG space, LONG pen) { return pclstream::PutJobStart(out, space, pen); }
LONG JobEnd(BYTE* out, LONG space, LONG) { return pclstream::PutJobEnd(out, space); }

const lumaro::ModuleExport kExports[] = {
    {"cpGetFuncPtrs", 1, LUMARO_EXPORT_ADDRESS(cpGetFuncPtrs)},
    {"ipGetXformTable", 2, LUMARO_EXPORT_ADDRESS(ipGetXformTable)},
    {"iCopyGetFuncPtrs", 3, LUMARO_EXPORT_ADDRESS(iCopyGetFuncPtrs)},
};

}  // namespace

LONG iCopyGetFuncPtrs(CpJobTable* table) {
  if (!table || table->size != kCpJobTableSize) return -1;
  table->entry1 = table->entry2 = table->entry3 = nullptr;
  table->jobStart = JobStart;
  table->jobEnd = JobEnd;
  return 0;
}

}  // namespace colorpcl

LUMARO_DEFINE_MODULE(colorpcl, "qxcpcl32.dll", nullptr, colorpcl::kExports)
