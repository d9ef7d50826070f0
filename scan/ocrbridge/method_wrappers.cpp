// The server's methods as plain functions: each calls one method by name and
// keeps its HRESULT as the client's last result.
#include <cstdarg>

#include "scan/ocrbridge/automation_invoke.h"
#include "scan/ocrbridge/ocrbridge.h"

namespace {

constexpr LONG kLoadImageAlsoFine = static_cast<LONG>(0xF831F82Au);

void FreeExceptionStrings(EXCEPINFO& e) {
  SysFreeString(e.bstrSource);
  SysFreeString(e.bstrDescription);
  SysFreeString(e.bstrHelpFile);
}

LONG CallMethod(OcrClient* client, LPCOLESTR name, const char* format, ...) {
  if (!client) return -1;
  LONG result = -1;
  EXCEPINFO exception{};
  UINT argument_error = 0;
  va_list args;
  va_start(args, format);
  HRESULT hr =
      ocrbridge::InvokeByNameV(client->server, DISPATCH_METHOD, &result, &exception, &argument_error, name, format, args);
  va_end(args);
  FreeExceptionStrings(exception);
  client->last_result = hr;
  return hr != S_OK ? -1 : result;
}

}  // namespace

LONG OpLimitStartSession(OcrClient* client, SHORT value) {
  return CallMethod(client, u"StartSession", "Ii", LONG{0}, int{value});
}
LONG OpProStartSession(OcrClient* client) { return CallMethod(client, u"StartSession", "I", LONG{0}); }
LONG OcrEndSession(OcrClient* client) { return CallMethod(client, u"EndSession", ""); }
LONG OcrSetSource(OcrClient* client, SHORT source) { return CallMethod(client, u"SetSource", "i", int{source}); }
LONG OcrPutImage(OcrClient* client, LPCSTR file_name) { return CallMethod(client, u"PutImage", "S", file_name); }

LONG OcrLoadImage(OcrClient* client) {
  LONG result = CallMethod(client, u"LoadImage", "");
  return result == kLoadImageAlsoFine ? 0 : result;
}

LONG OcrProcessImages(OcrClient* client) { return CallMethod(client, u"ProcessImages", ""); }
LONG OcrSaveDocument(OcrClient* client, LPCSTR file_name) {
  return CallMethod(client, u"SaveDocument", "S", file_name);
}
LONG OcrSaveDocumentAs(OcrClient* client, LPCSTR file_name, LPCSTR format) {
  return CallMethod(client, u"SaveDocumentAs", "SS", file_name, format);
}
LONG OcrListExportFormats(OcrClient* client, BSTR* formats, SHORT* count) {
  return CallMethod(client, u"ListExportFormats", "&S&i", formats, count);
}
