// The Chinese OCR engine library ("cnocreng.dll"), an outside component the
// scanning library links; here a stand-in that records each call in
// <root>/ocr/cnocreng.log and answers as <root>/ocr/cnocreng.ini says
// ("start=<n>", "recog=<n>": the results of TW_Start and TW_RecogFile,
// default 0). TW_RecogFile writes a short text naming its input at the
// output path.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef CNOCRENG_EXPORTS
#define CNOCRENG_API LUMARO_EXPORT
#else
#define CNOCRENG_API
#endif

extern "C" {
CNOCRENG_API int TW_Start(int style1, int style2, int reserved1, int reserved2);
CNOCRENG_API int TW_RecogFile(LPCSTR image, LPCSTR output, int mode);
CNOCRENG_API int TW_End();
}
