// DrvDocumentEvent: before a device context is made or reset, a devmode of
// the printer's stored settings merged with the application's, with the page
// geometry of its paper and the "UserModeText" switch, handed to the engine
// and freed when it comes back; at the start of a document, its record.
#include <mutex>
#include <unordered_map>

#include "platform/kernel/global_memory.h"
#include "printing/common/per_cis.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/document_slots.h"
#include "printing/ui/drvsheet/drvsheet_exports.h"
#include "printing/ui/drvsheet/page_fields.h"
#include "printing/ui/drvsheet/printer_objects.h"

namespace {

// The devmodes handed out and not yet back, with their local-heap handles:
// only these are ever freed, never a devmode the engine got elsewhere.
struct HandedOut {
  std::mutex lock;
  std::unordered_map<const void*, HLOCAL> devmodes;
};
// Lives as long as the module is loaded.
HandedOut& Handed() {
  static HandedOut handed;
  return handed;
}

int BeforeDc(HANDLE printer, int event, void* in, void* out) {
  if (in == nullptr || out == nullptr) return DOCUMENTEVENT_FAILURE;
  const DEVMODEW* application = event == DOCUMENTEVENT_CREATEDCPRE ? static_cast<DOCEVENT_CREATEDCPRE*>(in)->pdm
                                                                   : *static_cast<DEVMODEW**>(in);
  std::int32_t error = 0;
  PerPrinter perPrinter(&error, printer);
  if (error != 0) return DOCUMENTEVENT_FAILURE;
  HLOCAL memory = LocalAlloc(LMEM_ZEROINIT, kNtDevmodeSize);
  auto* devmode = memory ? static_cast<NTDEVMODE*>(LocalLock(memory)) : nullptr;
  if (devmode == nullptr) {
    if (memory) LocalFree(memory);
    return DOCUMENTEVENT_FAILURE;
  }
  std::uint16_t got = 0;
  perPrinter.GetBytes(kDevmodeIndex, devmode, kNtDevmodeSize, &got);
  if (!MergeDevMode(devmode, application, printer)) {
    LocalUnlock(memory);
    LocalFree(memory);
    return DOCUMENTEVENT_FAILURE;
  }
  SetPrivateDMPageFields(devmode, &perPrinter);
  SetPrivateDMHackerFields(devmode);
  {
    std::lock_guard guard(Handed().lock);
    Handed().devmodes[devmode] = memory;
  }
  *static_cast<DEVMODEW**>(out) = &devmode->dmPublic;
  return DOCUMENTEVENT_SUCCESS;
}

void AfterDc(void* in) {
  HLOCAL memory{};
  {
    std::lock_guard guard(Handed().lock);
    auto it = Handed().devmodes.find(in);
    if (it == Handed().devmodes.end()) return;
    memory = it->second;
    Handed().devmodes.erase(it);
  }
  LocalUnlock(memory);
  LocalFree(memory);
}

}  // namespace

int DrvDocumentEvent(HANDLE printer, HDC, int event, ULONG, void* in, ULONG, void* out) {
  switch (event) {
    case DOCUMENTEVENT_CREATEDCPRE:
    case DOCUMENTEVENT_RESETDCPRE: return BeforeDc(printer, event, in, out);
    case DOCUMENTEVENT_CREATEDCPOST:
    case DOCUMENTEVENT_RESETDCPOST: AfterDc(in); return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTDOC: RecordStartedDocument(printer, static_cast<const DOCINFOW*>(in)); return DOCUMENTEVENT_SUCCESS;
    default: return DOCUMENTEVENT_SUCCESS;
  }
}
