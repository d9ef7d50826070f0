/*
 * Gives callers plain C functions over the virtual printers, which are kept in a table keyed by
 * port and printer name. VPGetPointer2 finds an entry or has VPCreate2 build and register one; the
 * page functions then take that pointer and forward to the object, while the state setters reach
 * the entry through its key. Creation errors go through BrmHandleError to the status monitor. The
 * remaining functions answer questions about ports and settings, mirror raster rows, and call into
 * the fax and device libraries, which are loaded for a single call and freed again.
 */
#include "printing/printcore/vp_api.h"

#include <cstring>
#include <new>

#include "platform/base/system_root.h"
#include "platform/windows.h"
#include "printing/common/cs_library.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_strings.h"
#include "printing/common/per_cis.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/printcore/internal_error_alerts.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_device_context.h"
#include "printing/printcore/vp_lifetime.h"
#include "printing/printcore/vp_table.h"

using namespace printcore_internal;

namespace {

// The printer's current port and name, the key of its table entry.
bool KeyOf(CSPerPrinter* printer, char16_t port[128], char16_t name[258]) {
  // The null test has to come first. Both strings must be read, since a key with only one of them
  // would not name an entry.
  return printer != nullptr && printer->GetStr(kPPPort, port, 128) == 0 && printer->GetStr(kPPName, name, 258) == 0;
}

}  // namespace

extern "C" {

// The place is null on every failure past the first test. On success the caller owns the object
// and gives it back through VPCapFreePtr.
std::int32_t VPCapGetPtr2(VPCapabilities** place, CSPerPrinter* printer) {
  if (place == nullptr) return -4;
  *place = nullptr;
  char16_t file[260];
  // No printer and an unreadable file name are treated alike: the capabilities get an empty name
  // and their own error decides.
  if (printer == nullptr || printer->GetStr(kPPCapabilityFile, file, 260) != 0) file[0] = 0;
  std::int32_t error = 0;
  auto* capabilities = new (std::nothrow) VPCapabilities(file, &error);
  if (capabilities == nullptr) return -4;
  if (error != 0) {
    delete capabilities;
    return error;
  }
  *place = capabilities;
  return 0;
}

void VPCapFreePtr(VPCapabilities* capabilities) { delete capabilities; }

// Builds the printer first and registers it second, so the table never holds one whose
// construction failed. The place is filled only after both have worked.
std::int32_t VPCreate2(CSPerPrinter* printer, VirtualPrinter** place, std::uint32_t, std::uint32_t jobId) {
  if (place == nullptr) return -3;
  *place = nullptr;
  char16_t port[128], name[258];
  std::int32_t error = KeyOf(printer, port, name) ? 0 : kPerPrinterBadArgument;
  VirtualPrinter* created = nullptr;
  if (error == 0) {
    created = new (std::nothrow) VirtualPrinter(*printer, jobId, &error);
    if (created == nullptr) error = -3;
  }
  if (error == 0 && TableRegister(created, port, name) < 0) error = kVPTableFull;
  if (error != 0) {
    // Covers all the failures: created is null if the key or the allocation failed, and deleting
    // null does nothing. A printer refused by the table was never registered, so a plain delete is
    // enough.
    delete created;
    BrmHandleError(error, printer, -1);
    return error;
  }
  *place = created;
  SignalDestrConstr();
  return 0;
}

// Leaving the table comes first, so that no later lookup finds a printer about to go. The pointer
// is used here only after TableRemove has confirmed it.
std::int32_t VPDestroy(VirtualPrinter* printer) {
  if (!TableRemove(printer)) return kVPTableFull;
  // A holder's reference keeps it until the holder lets go.
  if (printer->ReferenceCount() != 0) {
    // From here DecrementReferenceCount deletes the printer on its last release, even with a job
    // or a device context still open.
    printer->DetachFromTable();
    return 0;
  }
  DeleteVirtualPrinter(printer);
  return 0;
}

std::int32_t VPFindPointer2(CSPerPrinter* printer, VirtualPrinter** place) {
  if (place == nullptr) return kVPNotFound;
  char16_t port[128], name[258];
  *place = KeyOf(printer, port, name) ? TableFind(port, name) : nullptr;
  return *place != nullptr ? 0 : kVPNotFound;
}

// The job number matters only when a printer is made; one that is found keeps its own. Whatever
// error creation gave, the caller sees kVPNotFound.
std::int32_t VPGetPointer2(CSPerPrinter* printer, VirtualPrinter** place, CSPerPrinter** printerPlace,
                           std::uint32_t jobId) {
  if (printerPlace != nullptr) *printerPlace = nullptr;
  if (place == nullptr) return kVPNotFound;
  if (VPFindPointer2(printer, place) != 0 && VPCreate2(printer, place, 0, jobId) != 0) {
    *place = nullptr;
    return kVPNotFound;
  }
  // Points at the copy inside the virtual printer, so it is valid only as long as that printer
  // lives.
  if (printerPlace != nullptr) *printerPlace = &(*place)->PerPrinter();
  return 0;
}

// Always returns 0, and each output may be null. If the port cannot be read, the network and file
// flags are 0.
std::int32_t GetPathAttributes(CSPerPrinter* printer, std::int32_t* spooling, std::int32_t* networked,
                               std::int32_t* printToFile) {
  // The old print manager's spooler exists only on systems up to version
  // 3.94; this system is of the NT family at 4.0, so the flag stays 0 even
  // where win.ini says "spooler=yes".
  constexpr int kMajor = 4, kMinor = 0;
  char spooler[16] = {};
  GetProfileString("windows", "spooler", "", spooler, sizeof spooler);
  // 4 * 100 + 0 is 400, above 394, so this is false.
  bool oldSystem = kMajor * 100 + kMinor <= 394;
  if (spooling != nullptr) *spooling = lumaro::CompareNoCase(spooler, "yes") == 0 && oldSystem ? 1 : 0;
  char16_t port[128] = {};
  bool valid = printer != nullptr && printer->GetStr(kPPPort, port, 128) == 0;
  // A port of type 5 counts as networked even when the printer does not say so, for instance a
  // share path that starts with two backslashes.
  if (networked != nullptr) *networked = valid && (printer->IsNetworked() || GetPortType(port) == 5) ? 1 : 0;
  if (printToFile != nullptr) *printToFile = valid && printer->IsPrintToFile() ? 1 : 0;
  return 0;
}

std::int32_t VPGetPathAttributes(CSPerPrinter* printer, std::int32_t* spooling, std::int32_t* networked,
                                 std::int32_t* printToFile) {
  return GetPathAttributes(printer, spooling, networked, printToFile);
}

// -4 stands both for a key that cannot be read and for a key without a table entry.
std::int32_t VPSetAlignState(CSPerPrinter* printer, std::int32_t state) {
  char16_t port[128], name[258];
  if (!KeyOf(printer, port, name)) return -4;
  return TableSetField(port, name, VPField::kAlignState, state) ? 0 : -4;
}

std::int32_t VPStartPage(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page,
                         std::uint16_t pageIndex, std::uint32_t, std::uint16_t referenceYResolution,
                         std::uint16_t pageXResolution, std::uint16_t pageYResolution) {
  // Only null is caught, here and in the other page functions: the pointer is not looked up in the
  // table, so it must belong to a printer that has not been deleted.
  if (printer == nullptr) return kVPNotFound;
  return printer->StartPage(context, page, pageIndex, referenceYResolution, pageXResolution, pageYResolution);
}

std::int32_t VPSetGraphicsMode(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page,
                               BITMAP_OBJ* colour, std::uint16_t cx, std::uint16_t cy, BITMAP_OBJ* black,
                               std::uint16_t kx, std::uint16_t ky) {
  if (printer == nullptr) return kVPNotFound;
  return printer->SetGraphicsMode(context, page, colour, cx, cy, black, kx, ky);
}

std::int32_t VPTopOfPage(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page) {
  if (printer == nullptr) return kVPNotFound;
  return printer->TopOfPage(context, page);
}

std::int32_t VPReceiveBitmaps(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA*,
                              std::int16_t colourX, std::int16_t colourY, BITMAP_OBJ* colour, std::uint16_t cx,
                              std::uint16_t cy, std::int16_t blackX, std::int16_t blackY, BITMAP_OBJ* black,
                              std::uint16_t kx, std::uint16_t ky, std::int16_t* out1, std::int16_t* out2,
                              std::int32_t mirror) {
  if (out1 != nullptr) *out1 = 0;
  if (out2 != nullptr) *out2 = 0;
  if (printer == nullptr) return kVPNotFound;
  // The bitmap moves to the front, ahead of its position and resolutions. Swapping an x with a y
  // here would still compile.
  PlaneBand c{colour, colourX, colourY, cx, cy};
  PlaneBand k{black, blackX, blackY, kx, ky};
  return printer->ReceiveBitmaps(context, c, k, mirror != 0);
}

std::int32_t VPReceiveBlankBand(VirtualPrinter* printer, VPDeviceContext* context, std::int32_t distance2400) {
  if (printer == nullptr) return kVPNotFound;
  return printer->ReceiveBlankBand(context, distance2400);
}

std::int32_t VPEndPage(VirtualPrinter* printer, VPDeviceContext* context, std::int32_t* out1, std::int32_t* out2) {
  if (out1 != nullptr) *out1 = 0;
  if (out2 != nullptr) *out2 = 0;
  if (printer == nullptr) return kVPNotFound;
  return printer->EndPage(context);
}

std::int32_t VPPageScanComplete(VirtualPrinter* printer, VPDeviceContext* context, PUBLICPAGEDATA* page,
                                std::int32_t flag) {
  if (printer == nullptr) return kVPNotFound;
  return printer->PageScanComplete(context, page, flag);
}

std::int32_t IsVPPortBusy(const char16_t* port) {
  if (port == nullptr) return kVPNotFound;
  // Both answers are nonzero, so compare with 900 rather than testing for true.
  return TablePortBusy(port) == 1 ? 900 : 901;
}

// Clears the busy mark in the table only. The printer's own open flag stays, so its OpenJob still
// answers kVPJobOpen until the job is closed or aborted. 0 is returned even without an entry.
std::int32_t SetVPPortNotBusy2(CSPerPrinter* printer) {
  char16_t port[128], name[258];
  if (KeyOf(printer, port, name)) TableSetField(port, name, VPField::kBusy, 0);
  return 0;
}

std::int32_t BrmSetCancelState2(CSPerPrinter* printer, std::int32_t which, std::int32_t value) {
  char16_t port[128], name[258];
  if (!KeyOf(printer, port, name)) return -4;
  // Any value of which other than 0 selects the driver mode, not just 1.
  VPField field = which == 0 ? VPField::kCancelState : VPField::kDriverMode;
  return TableSetField(port, name, field, value) ? 0 : -4;
}

std::int32_t BrmForceLoad() { return 0; }

std::int32_t BrmHandleError(std::int32_t error, CSPerPrinter* printer, std::int16_t flag) {
  // Starts out empty, so without a printer the error is reported under no port name.
  char16_t port[128] = {};
  if (printer != nullptr) printer->GetStr(kPPPort, port, 128);
  return BrmHandleError2(error, port, flag);
}

// Returns 0 whether or not the error could be shown, so callers learn nothing from the result.
std::int32_t BrmHandleError2(std::int32_t error, const char16_t* port, std::int16_t flag) {
  if (error == 0) return 0;
  // The error goes to the status monitor as the client "BRMERROR-" + port,
  // with the source file and line last recorded in the machine-wide store.
  // The handle is released at once, so the same error reported again is
  // shown again.
  char16_t client[160];
  CSiStrcpy(client, u"BRMERROR-");
  // The prefix has 9 characters and the port at most 127, which with the end mark makes 137 of the
  // 160 places. A longer port is left out, not cut.
  if (port != nullptr && CSiStrlen(port) < 128) CSiStrcat(client, port);
  MonHandle* monitor = MonUseMonitor(client);
  if (monitor == nullptr) return 0;
  std::int32_t storeError = 0;
  PerMachine machine(&storeError);
  char16_t sourceFile[132] = {};
  std::uint16_t line = 0;
  if (storeError == 0) {
    machine.RetrieveStr(u"ErrorFile", sourceFile, 132);
    line = machine.RetrieveWord(u"ErrorLine");
  }
  // The flag is the printer model; the graphics driver's -1 is 0xFFFF, no model.
  MonDoError(monitor, InternalErrorAlert(error), line, static_cast<std::uint16_t>(flag), HWND(), sourceFile, 0);
  MonFreeMonitor(monitor);
  return 0;
}

std::int32_t BrmLogInternalError(std::int32_t, const char*, std::int32_t) { return 0; }

std::int32_t BrmYield(void*, std::int32_t, std::int32_t) { return 0; }

std::int32_t CheckAsianEnv() { return 0; }

// Only the start of the name counts: "LPT1:" gives 1, "COM2:" gives 2, "FILE:" gives 4.
std::int32_t GetPortType(const char16_t* port) {
  if (port == nullptr) return 5;
  if (CSiStrncmpi(port, u"LPT", 3) == 0 || CSiStrncmpi(port, u"DOT4", 4) == 0) return 1;
  if (CSiStrncmpi(port, u"COM", 3) == 0) return 2;
  if (CSiStrncmpi(port, u"FILE", 4) == 0) return 4;
  bool letter = (port[0] >= u'A' && port[0] <= u'Z') || (port[0] >= u'a' && port[0] <= u'z');
  // Catches paths such as "C:\out.prn". For an empty name the letter test fails first, so the
  // second character is not read.
  if (letter && port[1] == u':') return 4;
  return 5;
}

// Asks the store only for LPT and DOT4 ports. The setting must be exactly 1 to count as on; a
// store that does not open counts as off.
int BidiEnabled(const char16_t* port, const char16_t*, std::uint32_t) {
  if (GetPortType(port) != 1) return 0;
  std::int32_t error = 0;
  PerMachine machine(&error);
  return error == 0 && machine.RetrieveOrStoreWord(u"Bidi", static_cast<std::uint16_t>(1)) == 1 ? 1 : 0;
}

// On -1 the flag is left untouched, so the caller should set it beforehand or check the result.
// Any stored value but 1 gives 0.
std::int32_t PenQueriesEnabled(std::int32_t* flag) {
  std::int32_t error = 0;
  PerMachine machine(&error);
  if (error != 0) return -1;
  std::uint16_t value = machine.RetrieveOrStoreWord(u"PenQuery", static_cast<std::uint16_t>(1));
  if (flag != nullptr) *flag = value == 1 ? 1 : 0;
  return 0;
}

// Mirrors one row of one-bit pixels in place: bytes trade places from both ends inwards, and the
// bits within each are reversed, since swapping bytes alone would leave every group of eight
// pixels the wrong way round. With 3 bytes, 0 and 2 are exchanged and byte 1 is reversed where it
// stands.
void QXPlaneMirror(TQXRaster* raster) {
  if (raster == nullptr || raster->data == nullptr) return;
  std::uint8_t* d = raster->data;
  for (std::uint16_t i = 0, j = raster->widthBytes; i < j; ++i) {
    --j;
    std::uint8_t a = d[i], b = d[j];
    auto reverse = [](std::uint8_t v) {
      // Swaps the two halves, then pairs of bits, then single neighbours: 0x01 becomes 0x10, then
      // 0x40, then 0x80.
      v = static_cast<std::uint8_t>((v & 0xF0) >> 4 | (v & 0x0F) << 4);
      v = static_cast<std::uint8_t>((v & 0xCC) >> 2 | (v & 0x33) << 2);
      return static_cast<std::uint8_t>((v & 0xAA) >> 1 | (v & 0x55) << 1);
    };
    d[i] = reverse(b);
    // In the middle of an odd width i and j meet, and the byte has already been written.
    if (i != j) d[j] = reverse(a);
  }
  // Added in 32 bits, because two 16-bit values could wrap. The used stretch moves to the mirrored
  // side with its length unchanged: in a width of 100, start 10 and length 20 end at 30, so the
  // new start is 70. A stretch running past the width gets start 0.
  std::uint32_t end = std::uint32_t{raster->dirtyStart} + raster->dirtyLength;
  raster->dirtyStart = end <= raster->widthBytes ? static_cast<std::uint16_t>(raster->widthBytes - end) : 0;
}

std::int32_t ConvertQualityTypeToQXTNType(std::int32_t qualityType) {
  return PrintModeTypeMapper::qualityType(qualityType);
}

std::uint32_t GetJobId(VPDeviceContext* context) { return context != nullptr ? context->jobId : 0; }

HMODULE VP_GetOSBinary(const char16_t* fileName, const char16_t*, std::int32_t byName) {
  if (fileName == nullptr) return nullptr;
  char narrow[MAX_PATH];
  // Keeps 40 characters free for the directory put in front, so with a MAX_PATH of 260 names of
  // 220 characters or more are refused.
  if (CSiStrlen(fileName) >= MAX_PATH - 40) return nullptr;
  CSiChar2Char(narrow, fileName);
  // A nonzero byName passes the bare name and leaves the search to LoadLibrary; otherwise the file
  // is taken from the program directory. The caller gets the handle, and nothing here frees it.
  std::string path = byName != 0 ? std::string(narrow) : std::string(lumaro::kProgramDirectory) + "\\" + narrow;
  return LoadLibrary(path.c_str());
}

std::int32_t VP_LoadVCOMMLib() { return 0; }

// No port communication library is ever loaded, so no use is left to drop.
std::int32_t VP_UnloadVCOMMLib() { return 0; }

std::int32_t VP_StartFax(std::uint32_t* faxJob, std::uint8_t* data128, std::uint16_t* faxId) {
  HMODULE faxflow = nullptr;
  if (CSLoadLibrary(u"faxflow.dll", &faxflow) != 0) return kCSLoadLibraryFailed;
  CSProc entry = nullptr;
  // Preset so that a missing entry is reported after the library has been freed on the common way
  // out.
  std::int32_t result = kCSGetProcAddressFailed;
  if (CSGetProcAddress(faxflow, "QXFCStartFaxSchedule", &entry) == 0) {
    using Start = std::int32_t (*)(std::uint32_t*, std::uint16_t*, std::uint8_t*, std::int32_t);
    // The entry takes the fax id second and the data third, the reverse of this function's
    // parameters, followed by the size of the data block.
    result = reinterpret_cast<Start>(entry)(faxJob, faxId, data128, 128);
  }
  CSFreeLibrary(faxflow);
  return result;
}

std::int32_t VP_FinishFax(std::uint32_t faxJob, std::int32_t cancelled, std::uint16_t pageCount) {
  HMODULE faxflow = nullptr;
  if (CSLoadLibrary(u"faxflow.dll", &faxflow) != 0) return kCSLoadLibraryFailed;
  CSProc entry = nullptr;
  std::int32_t result = kCSGetProcAddressFailed;
  if (CSGetProcAddress(faxflow, "QXFCFinishFaxSchedule", &entry) == 0) {
    // (job number, result, reserved): the job comes first, or faxflow would
    // finish the job numbered by the page count; the page count goes along
    // in the reserved place.
    using Finish = std::int32_t (*)(std::uint32_t, std::int32_t, std::uint32_t);
    // A cancelled fax is finished with -2 and any other with 0.
    result = reinterpret_cast<Finish>(entry)(faxJob, cancelled != 0 ? -2 : 0, pageCount);
  }
  CSFreeLibrary(faxflow);
  return result;
}

std::int32_t VP_UpdateCounter(std::int32_t deviceNumber, std::int32_t counter) {
  // The counters live in the device library, which keeps them per device
  // number; without it, or for a counter index no 16-bit index can carry
  // (which would otherwise wrap onto another counter), nothing is counted.
  // The device library's own answer (device unknown, index out of range,
  // device off line) is not the caller's concern.
  if (counter < 0 || counter > 0xFFFF) return 0;
  HMODULE devgate = nullptr;
  if (CSLoadLibrary(u"devgate.dll", &devgate) != 0) return 0;
  CSProc entry = nullptr;
  if (CSGetProcAddress(devgate, "vdiDevUpdatePCCounter", &entry) == 0 && entry) {
    using UpdatePCCounter = std::int32_t (*)(std::int32_t, std::uint16_t, std::int32_t);
    // The range test above makes this cast exact; 65536, for example, would have become counter 0.
    reinterpret_cast<UpdatePCCounter>(entry)(deviceNumber, static_cast<std::uint16_t>(counter), 1);
  }
  CSFreeLibrary(devgate);
  return 0;
}

}  // extern "C"
