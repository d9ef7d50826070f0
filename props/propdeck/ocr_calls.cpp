// The OCR table without an engine: nothing installed, nothing kept.
#include "props/propdeck/ocr_calls.h"

namespace propdeck {
namespace {

BOOL NotAvailable() { return FALSE; }
int TextFormat(VdiClient) { return 1; }
void Ignore(VdiClient, int) {}
void NoLanguage(VdiClient, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
}

const OcrCalls kNoEngine = {&NotAvailable, &TextFormat, &Ignore, &NoLanguage, &Ignore};
const OcrCalls* current = &kNoEngine;

}  // namespace

void SetOcrCalls(const OcrCalls* calls) { current = calls ? calls : &kNoEngine; }
const OcrCalls& Ocr() { return *current; }

}  // namespace propdeck
