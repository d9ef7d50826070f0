/*
 * Carries a print job from its opening to its close by handing each step to an encapsulator, an
 * object made by a separately loaded library. The constructor reads the printer's capabilities and
 * picks the library by the encapsulator type found there. A job then runs through OpenJob,
 * StartPage, SetGraphicsMode, the bitmap and blank bands, EndPage and CloseJob, with the band
 * pipeline turning planes into what the encapsulator takes. The open flag and the busy field of
 * the printer table change together in OpenJob, CloseJob and AbortJob.
 */
#include "printing/printcore/virtual_printer.h"

#include <new>

#include "printing/common/cs_library.h"
#include "printing/common/cs_strings.h"
#include "printing/common/per_cis.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/event_list.h"
#include "printing/printcore/pml_binder.h"
#include "printing/printcore/vp_data_encapsulator.h"
#include "printing/printcore/vp_device_context.h"
#include "printing/printcore/vp_lifetime.h"
#include "printing/printcore/vp_table.h"

using printcore_internal::TableSetFieldOf;
using printcore_internal::VPField;

namespace {

// The query kind that reads the event list.
constexpr std::uint32_t kReadEventsKind = 2;

// Encapsulator libraries by encapsulator type.
const char16_t* EncapsulatorLibrary(std::uint32_t type) { return type == 1 ? u"jobwrap.dll" : nullptr; }

}  // namespace

// Works on its own copy of the printer object, so the caller's may go afterwards. Each step runs
// only while the result is still 0, and the first error is the one reported.
VirtualPrinter::VirtualPrinter(CSPerPrinter& printer, std::uint32_t jobId, std::int32_t* error)
    : printer_(printer), jobId_(jobId) {
  std::int32_t result = 0;
  char16_t file[260];
  // A failed read may leave anything in the buffer, so the name is cut to empty and the
  // capabilities' own error decides.
  if (printer_.GetStr(kPPCapabilityFile, file, 260) != 0) file[0] = 0;
  capabilities_ = new (std::nothrow) VPCapabilities(file, &result);
  if (capabilities_ == nullptr) result = -3;
  if (result == 0) result = capabilities_->GetEncapsulatorData(&encapsulatorData_);
  if (result == 0) LoadEncapsulatorLibrary();
  if (error != nullptr) *error = result;
}

// The order matters: the encapsulator's code lives in the loaded library, so it must be deleted
// before the library is freed. It was also given the capabilities pointer, so these go last. A job
// still open is closed with 1, as in AbortJob.
VirtualPrinter::~VirtualPrinter() {
  if (jobOpen_ && encapsulator_ != nullptr) encapsulator_->CloseJob(1);
  delete encapsulator_;
  if (encapsulatorModule_ != nullptr) CSFreeLibrary(encapsulatorModule_);
  delete capabilities_;
}

// Type 1 is the one type with a library; for others encapsulator_ stays null. If the library loads
// but its entry is missing, the module handle is kept and the destructor frees it.
void VirtualPrinter::LoadEncapsulatorLibrary() {
  const char16_t* library = EncapsulatorLibrary(encapsulatorData_.encapsulatorType);
  if (library == nullptr || CSLoadLibrary(library, &encapsulatorModule_) != 0) return;
  CSProc proc = nullptr;
  if (CSGetProcAddress(encapsulatorModule_, "LoadEncapsulator", &proc) != 0) return;
  VPDataEncapsulator* encapsulator = nullptr;
  std::int32_t made = reinterpret_cast<LoadEncapsulatorProc>(proc)(&encapsulator, capabilities_, printer_, 0xFF);
  if (made < 0) {
    delete encapsulator;  // a half-built object is handed out and is the caller's to delete
    return;
  }
  AttachEncapsulator(encapsulator);
}

void VirtualPrinter::AttachEncapsulator(VPDataEncapsulator* encapsulator) {
  delete encapsulator_;
  encapsulator_ = encapsulator;
}

// The handle is cleared first, so a refused or failed call leaves 0 there. The job counts as open
// only once the encapsulator has accepted it, and the table is marked busy after that.
std::int32_t VirtualPrinter::OpenJob(VPDeviceContext* context, std::uint32_t* jobHandle) {
  if (jobHandle != nullptr) *jobHandle = 0;
  if (jobOpen_) return kVPJobOpen;
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  status_[0] = 0;
  if (context != nullptr) CSiStrncpy(status_, context->documentName, 64);
  std::int32_t result = encapsulator_->OpenJob(context, context != nullptr ? context->cancelState : 0,
                                               context != nullptr ? context->openJobOption : 0);
  // Only negative answers are failures; a positive one is success and reaches the caller as 0.
  if (result < 0) return result;
  jobOpen_ = true;
  TableSetFieldOf(this, VPField::kBusy, 1);
  if (context != nullptr) QueryDVC(context->dvcValues);
  if (jobHandle != nullptr) *jobHandle = kVPJobHandle;
  return 0;
}

// The job ends here even when the encapsulator reports a failure: its result is returned, but a
// second CloseJob answers kVPNoJob.
std::int32_t VirtualPrinter::CloseJob(VPDeviceContext*, std::uint32_t jobHandle) {
  if (!jobOpen_) return kVPNoJob;
  if (jobHandle != kVPJobHandle) return kVPWrongJob;
  std::int32_t result = encapsulator_->CloseJob(0);
  jobOpen_ = false;
  status_[0] = 0;
  TableSetFieldOf(this, VPField::kBusy, 0);
  return result;
}

// Acts only for the abort mode with a job open; other calls change nothing and also return 0. The
// encapsulator needs no null test, since OpenJob sets jobOpen_ only when there is one.
std::int32_t VirtualPrinter::AbortJob(VPDeviceContext*, CANCEL_STATE, DRIVER_MODE mode) {
  if (mode == kDriverModeAbort && jobOpen_) {
    encapsulator_->CloseJob(1);
    jobOpen_ = false;
    status_[0] = 0;
    TableSetFieldOf(this, VPField::kBusy, 0);
  }
  return 0;
}

void VirtualPrinter::DecrementReferenceCount() {
  // Stops an extra release from wrapping the unsigned count.
  if (references_ == 0) return;
  if (--references_ != 0) return;
  // With a job open and the printer still in the table, the last release leaves it alive. A
  // detached printer goes even then, and the destructor closes its job.
  if (detached_ || (!jobOpen_ && contexts_ == 0)) printcore_internal::DeleteVirtualPrinter(this);
}

std::int32_t VirtualPrinter::DCInitialize(VPDeviceContext*) {
  ++contexts_;
  return 0;
}

// Dropping the last context does not delete the printer; the count is only looked at when a
// reference is released.
std::int32_t VirtualPrinter::DCDeInitialize(VPDeviceContext*) {
  if (contexts_ > 0) --contexts_;
  return 0;
}

std::int32_t VirtualPrinter::DevInstall() {
  reinstalled_ = true;
  return 0;
}

std::int32_t VirtualPrinter::PickAndKick(VPDeviceContext* context) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  return encapsulator_->PickAndKick(context);
}

// Fills four values and returns 0 on every path, so callers must read the values: -2 means none
// are kept, -1 means not known.
std::int32_t VirtualPrinter::QueryDVC(std::int32_t values[4]) {
  BASICINFO basic{};
  if (capabilities_->GetBasicInfo(&basic) != 0 || (basic.flags & 0x0001) == 0) {
    for (int i = 0; i < 4; ++i) values[i] = -2;  // the printer keeps no device values
    return 0;
  }
  for (int i = 0; i < 4; ++i) values[i] = -1;
  std::int32_t error = 0;
  PerPort store(&error, &printer_);
  bool local = !printer_.IsPrinterPooled() && !printer_.IsNetworked() && !printer_.IsPrintToFile();
  // The device is asked only when the store opened, the override word reads 0 and the printer is
  // local: not pooled, networked or printing to file.
  if (error == 0 && store.RetrieveWord(u"DVCManualOverride") == 0 && local && encapsulator_ != nullptr)
    encapsulator_->QueryDVC(values, 4);
  if (error != 0) return 0;
  for (int i = 0; i < 4; ++i) {
    char16_t name[16];
    CSiSprintf(name, u"%s%d", u"DVC", i);
    // If the device gives 12, -1, 8, 9, then DVC0, DVC2 and DVC3 are stored, while the second
    // value is looked up as DVC1 and stays -1 if that read fails.
    if (values[i] != -1) {
      store.StoreDWord(name, static_cast<std::uint32_t>(values[i]));
    } else {
      char16_t text[16];
      if (store.RetrieveStr(name, text, 16) == 0) values[i] = CSiTexttoint(text);
    }
  }
  return 0;
}

std::int32_t VirtualPrinter::IsPhotoPen(const char16_t*, std::uint16_t* penState) {
  if (penState != nullptr) *penState = penState_;
  return encapsulator_ != nullptr ? encapsulator_->IsPhotoPen() : 0;
}

// The status window hears of device traps and of new events as message
// 1030; an event tells it to read events (query kind 2), since it takes
// wParam as the kind to query.
std::int32_t VirtualPrinter::EnableTraps(HWND target, std::uint32_t kinds) {
  if (encapsulator_ == nullptr) return 0;
  // Only zero or nonzero counts here; the value of kinds is not passed on.
  if (kinds == 0) {
    std::int32_t result = encapsulator_->UnregisterEventMessage(0, target);
    encapsulator_->SetEventClientHwnd(nullptr);
    if (EventList* events = encapsulator_->Events()) events->RegisterStatusMonitor(nullptr, 0);
    return result;
  }
  encapsulator_->SetEventClientHwnd(target);
  std::int32_t result = encapsulator_->RegisterEventMessage(0, target, kDeviceStatusMessage);
  if (EventList* events = encapsulator_->Events()) events->RegisterStatusMonitor(target, kDeviceStatusMessage, kReadEventsKind);
  return result;
}

std::int32_t VirtualPrinter::FindState(DEVSTATE* state, std::int32_t window, std::int32_t kind) {
  if (encapsulator_ == nullptr) return 0;
  // The window arrives as a signed number; the cast keeps its 32-bit pattern.
  return encapsulator_->FindState(state, HWND::FromValue(static_cast<std::uint32_t>(window)), kind);
}

std::int32_t VirtualPrinter::ControlPrinter(std::int32_t command, std::int32_t* values, std::int32_t count) {
  if (encapsulator_ == nullptr) return 0;
  return encapsulator_->ControlPrinter(command, values, count);
}

std::int32_t VirtualPrinter::PMLStatusLevel() { return encapsulator_ != nullptr ? encapsulator_->PMLStatusLevel() : 0; }

// Without an encapsulator the engine counts as ready, whereas the other status calls answer 0.
int VirtualPrinter::PrintEngineReady() { return encapsulator_ != nullptr ? encapsulator_->PrintEngineReady() : 1; }

std::int32_t VirtualPrinter::StartPage(VPDeviceContext* context, PUBLICPAGEDATA* page, std::uint16_t pageIndex,
                                       std::uint16_t referenceYResolution, std::uint16_t pageXResolution,
                                       std::uint16_t pageYResolution) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  if (!jobOpen_) return kVPNoJob;
  bands_.StartPage();
  std::int32_t result = encapsulator_->StartPage(page, pageIndex, context);
  if (result < 0) return result;
  // The resolutions change order here: the reference comes first in this method's parameters but
  // last in the encapsulator's.
  return encapsulator_->StartRasterPage(pageXResolution, pageYResolution, referenceYResolution);
}

// Must come before ReceiveBitmaps, which refuses bands until the pipeline has a row resolution.
// Planes the pipeline rejects give -1203 and never reach the encapsulator.
std::int32_t VirtualPrinter::SetGraphicsMode(VPDeviceContext*, PUBLICPAGEDATA*, BITMAP_OBJ* colour, std::uint16_t cx,
                                             std::uint16_t cy, BITMAP_OBJ* black, std::uint16_t kx,
                                             std::uint16_t ky) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  RasterPlaneFormat format;
  if (!bands_.Configure(colour, cx, cy, black, kx, ky, &format)) return -1203;
  return encapsulator_->ConfigureRaster(&format, 0);
}

std::int32_t VirtualPrinter::TopOfPage(VPDeviceContext*, PUBLICPAGEDATA*) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  return encapsulator_->TopOfPage();
}

std::int32_t VirtualPrinter::ReceiveBitmaps(VPDeviceContext*, const printcore_internal::PlaneBand& colour,
                                            const printcore_internal::PlaneBand& black, bool mirror) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  if (bands_.RowResolution() == 0) return -1203;  // no raster format yet
  return bands_.SendBands(encapsulator_, colour, black, mirror);
}

std::int32_t VirtualPrinter::ReceiveBlankBand(VPDeviceContext*, std::int32_t distance2400) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  // Unlike bitmaps, blank space is accepted before a raster format is set: the distance goes
  // straight to the encapsulator.
  if (bands_.RowResolution() == 0) return encapsulator_->ReceiveBlankBand(0, distance2400);
  return bands_.SendBlank(encapsulator_, distance2400);
}

// Both ends are called even if the first fails, so the page is still closed. A raster result of -5
// wins over a page result of 0; a raster result of 0 or more gives way to the page's.
std::int32_t VirtualPrinter::EndPage(VPDeviceContext*) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  std::int32_t result = encapsulator_->EndRasterPage();
  std::int32_t ended = encapsulator_->EndPage();
  return result < 0 ? result : ended;
}

std::int32_t VirtualPrinter::PageScanComplete(VPDeviceContext* context, PUBLICPAGEDATA* page, std::int32_t) {
  if (encapsulator_ == nullptr) return kVPNoEncapsulator;
  // 0 also means that no early pick was wanted, so it does not show that one was made.
  if ((encapsulatorData_.pageFlags & kPageEarlyPick) == 0) return 0;
  return encapsulator_->EncapsulatePick(page, context);
}
