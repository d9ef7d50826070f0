// The OCR automation client: starts an outside OCR program's automation
// server and wraps its methods as plain functions of 8-bit strings and
// integers. Exported under undecorated names.
//
// Each method wrapper stores the call's HRESULT as the client's last result
// and answers -1 when it is not S_OK (or the client is null), otherwise the
// method's VT_I4 result (-1 for a result of another type).
#pragma once

#include "platform/ole/ole.h"
#include "platform/windows.h"

#ifdef OCRBRIDGE_EXPORTS
#define OCRBRIDGE_API LUMARO_EXPORT
#else
#define OCRBRIDGE_API
#endif

// Allocated by CreateOcrClient, freed by its last release. Its interface
// answers only IUnknown.
class OCRBRIDGE_API OcrClient final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT last_result = S_OK;  // of the last method call
  ULONG reference_count = 0;
  IDispatch* server = nullptr;
  CLSID clsid{};

 private:
  ~OcrClient() = default;
  friend OcrClient* NewOcrClient();
};

extern "C" {

// 0 when OLE was initialised now or already, else the HRESULT.
OCRBRIDGE_API LONG InitOle();
OCRBRIDGE_API LONG UninitOle();
// The server of "omnipage", else of "Ople.Application", made as a local
// server; S_OK and the new client (one reference), or the failing HRESULT
// and no client.
OCRBRIDGE_API HRESULT CreateOcrClient(OcrClient** client);
// The reference count after one release (0 for a null client).
OCRBRIDGE_API ULONG ReleaseOcrClient(OcrClient* client);
OCRBRIDGE_API HRESULT ScnCLSIDFromProgID(LPCOLESTR prog_id, LPCLSID clsid);

OCRBRIDGE_API LONG OpLimitStartSession(OcrClient* client, SHORT value);
OCRBRIDGE_API LONG OpProStartSession(OcrClient* client);
OCRBRIDGE_API LONG OcrEndSession(OcrClient* client);
OCRBRIDGE_API LONG OcrSetSource(OcrClient* client, SHORT source);
OCRBRIDGE_API LONG OcrPutImage(OcrClient* client, LPCSTR file_name);
// A result of 0xF831F82A counts as 0.
OCRBRIDGE_API LONG OcrLoadImage(OcrClient* client);
OCRBRIDGE_API LONG OcrProcessImages(OcrClient* client);
OCRBRIDGE_API LONG OcrSaveDocument(OcrClient* client, LPCSTR file_name);
OCRBRIDGE_API LONG OcrSaveDocumentAs(OcrClient* client, LPCSTR file_name, LPCSTR format);
// The server fills the caller's BSTR (the caller frees it) and count.
OCRBRIDGE_API LONG OcrListExportFormats(OcrClient* client, BSTR* formats, SHORT* count);

}  // extern "C"
