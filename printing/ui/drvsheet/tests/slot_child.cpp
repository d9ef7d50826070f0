// A second process of the start-document tests: records five documents
// ("<tag>-1" to "<tag>-5") on the printer named in its arguments through
// drvsheet's document event.
#include <cstdio>
#include <string>

#include "platform/ddi/winddiui.h"
#include "platform/kernel/modules.h"
#include "platform/print/winspool.h"

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  HMODULE module = LoadLibrary("drvsheet.dll");
  if (!module) return 2;
  auto event = reinterpret_cast<PFN_DrvDocumentEvent>(GetProcAddress(module, "DrvDocumentEvent"));
  std::u16string printerName;
  for (const char* c = argv[1]; *c; ++c) printerName += static_cast<char16_t>(*c);
  HANDLE printer{};
  if (!event || !OpenPrinterW(printerName.c_str(), &printer, nullptr)) return 3;
  for (int n = 1; n <= 5; ++n) {
    std::u16string doc, out = u"C:\\OUT\\";
    for (const char* c = argv[2]; *c; ++c) doc += static_cast<char16_t>(*c);
    doc += u'-';
    doc += static_cast<char16_t>(u'0' + n);
    out += doc + u".PRN";
    DOCINFOW info{sizeof(DOCINFOW), doc.c_str(), out.c_str(), nullptr, 0};
    event(printer, HDC{}, DOCUMENTEVENT_STARTDOC, sizeof info, &info, 0, nullptr);
  }
  ClosePrinter(printer);
  FreeLibrary(module);
  return 0;
}
