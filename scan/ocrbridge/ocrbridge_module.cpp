// The library's export table, under undecorated names.
#include "platform/kernel/module_definition.h"
#include "scan/ocrbridge/ocrbridge.h"

namespace ocrbridge {
namespace {

#define OCRBRIDGE_EXPORT(name) {#name, 0, LUMARO_EXPORT_ADDRESS(name)}

const lumaro::ModuleExport kExports[] = {
    OCRBRIDGE_EXPORT(InitOle),           OCRBRIDGE_EXPORT(UninitOle),           OCRBRIDGE_EXPORT(CreateOcrClient),
    OCRBRIDGE_EXPORT(ReleaseOcrClient),  OCRBRIDGE_EXPORT(ScnCLSIDFromProgID),  OCRBRIDGE_EXPORT(OpLimitStartSession),
    OCRBRIDGE_EXPORT(OpProStartSession), OCRBRIDGE_EXPORT(OcrEndSession),       OCRBRIDGE_EXPORT(OcrSetSource),
    OCRBRIDGE_EXPORT(OcrPutImage),       OCRBRIDGE_EXPORT(OcrLoadImage),        OCRBRIDGE_EXPORT(OcrProcessImages),
    OCRBRIDGE_EXPORT(OcrSaveDocument),   OCRBRIDGE_EXPORT(OcrSaveDocumentAs),   OCRBRIDGE_EXPORT(OcrListExportFormats),
};

#undef OCRBRIDGE_EXPORT

}  // namespace
}  // namespace ocrbridge

LUMARO_DEFINE_MODULE(ocrbridge, "ocrbridge.dll", nullptr, ocrbridge::kExports)
