// RecordStartedDocument. Every string is stored whole: the reader takes the
// slot's strings at their stored length (and refuses a target it cannot use).
#include "printing/ui/drvsheet/document_slots.h"

#include <string>

#include "printing/common/cs_mutex.h"
#include "printing/common/per_cis.h"
#include "printing/ui/drvsheet/per_printer.h"

namespace {

constexpr std::uint32_t kDocNameProbe = 64;  // enough to tell an empty name from a taken one

std::u16string Key(const char16_t* stem, int slot) { return stem + std::u16string(1, static_cast<char16_t>(u'0' + slot)); }

void DeleteSlot(PerCIS& section, int slot) {
  section.Delete(Key(u"Doc", slot).c_str());
  section.Delete(Key(u"PortType", slot).c_str());
  section.Delete(Key(u"Port", slot).c_str());
}

// The first free slot (its "Doc%d" missing or empty), clearing all ten and
// taking slot 0 when none is free; -1 on a store error.
int FreeSlot(PerCIS& section) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int slot = 0; slot < kDocumentSlots; ++slot) {
      char16_t name[kDocNameProbe] = {};
      std::int32_t result = section.RetrieveStr(Key(u"Doc", slot).c_str(), name, kDocNameProbe);
      if (result == kPerPrinterAbsent || (result == 0 && name[0] == 0)) return slot;
      if (result != 0) return -1;
    }
    for (int slot = 0; slot < kDocumentSlots; ++slot) DeleteSlot(section, slot);
  }
  return -1;
}

// Releases the mutex however the recording ends.
struct Held {
  CSMutex& mutex;
  bool held;
  explicit Held(CSMutex& m) : mutex(m), held(m.Aquire() == 0) {}
  ~Held() {
    if (held) mutex.Release();
  }
};

}  // namespace

void RecordStartedDocument(HANDLE printer, const DOCINFOW* document) {
  std::int32_t error = 0;
  PerPrinter perPrinter(&error, printer);
  CSMutex mutex("QXQXL05StartDoc");
  Held held(mutex);
  if (!held.held || error != 0 || document == nullptr || perPrinter.IsPrinterPooled()) return;
  if (document->lpszOutput == nullptr || document->lpszDocName == nullptr) return;
  std::int32_t sectionError = 0;
  PerFriendlyName section(&sectionError, &perPrinter);
  if (sectionError != 0) return;
  if (perPrinter.IsPrintToFileTarget(document->lpszOutput)) perPrinter.SetPrintToFile(document->lpszOutput);
  const bool toFile = perPrinter.IsPrintToFile() != 0;
  if (!toFile && !perPrinter.IsNetworked()) return;

  char16_t port[kPPMaxPortList] = {};
  perPrinter.GetStr(kPPPort, port, kPPMaxPortList);
  // Printing to a file, the type is the current port ("FILE") and the port
  // the file the application named; else the other way round.
  const std::u16string portType = toFile ? std::u16string(port) : std::u16string(document->lpszOutput);
  const std::u16string portName = toFile ? std::u16string(document->lpszOutput) : std::u16string(port);
  const int slot = FreeSlot(section);
  if (slot < 0) return;
  if (section.StoreStr(Key(u"Doc", slot).c_str(), document->lpszDocName) != 0 ||
      section.StoreStr(Key(u"PortType", slot).c_str(), portType.c_str()) != 0 ||
      section.StoreStr(Key(u"Port", slot).c_str(), portName.c_str()) != 0)
    DeleteSlot(section, slot);
}
