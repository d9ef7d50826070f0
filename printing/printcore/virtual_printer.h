// The virtual printer: one per printer and port, taking a job's pages and
// bands and handing them to the printer's encapsulator.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/band_pipeline.h"
#include "printing/printcore/page_types.h"
#include "printing/printcore/printcore_api.h"
#include "printing/printcore/vp_capabilities.h"

class BITMAP_OBJ;
class VPDataEncapsulator;
struct VPDeviceContext;

inline constexpr std::int32_t kVPJobOpen = -900;
inline constexpr std::int32_t kVPNoJob = -901;
inline constexpr std::int32_t kVPWrongJob = -902;
inline constexpr std::int32_t kVPNotFound = -903;
inline constexpr std::int32_t kVPTableFull = -904;  // also: not in the table
inline constexpr std::int32_t kVPNoEncapsulator = -905;
inline constexpr std::uint32_t kVPJobHandle = 55;

class PRINTCORE_API VirtualPrinter {
 public:
  // Opens the printer's capabilities and loads its encapsulator. Error 0, the
  // capabilities' error, or -3. A printer whose encapsulator library cannot be
  // loaded is still made; it answers the status calls and refuses jobs.
  VirtualPrinter(CSPerPrinter& printer, std::uint32_t jobId, std::int32_t* error);
  virtual ~VirtualPrinter();
  VirtualPrinter(const VirtualPrinter&) = delete;
  VirtualPrinter& operator=(const VirtualPrinter&) = delete;

  // Hands the printer an encapsulator (owned from now on); the loader uses it.
  void AttachEncapsulator(VPDataEncapsulator* encapsulator);

  std::int32_t OpenJob(VPDeviceContext* context, std::uint32_t* jobHandle);
  std::int32_t CloseJob(VPDeviceContext* context, std::uint32_t jobHandle);
  std::int32_t AbortJob(VPDeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode);
  std::int32_t DCInitialize(VPDeviceContext* context);
  std::int32_t DCDeInitialize(VPDeviceContext* context);
  std::int32_t DevInstall();
  std::int32_t PickAndKick(VPDeviceContext* context);
  std::int32_t QueryDVC(std::int32_t values[4]);
  // Stores the pen state word; the encapsulator's answer.
  std::int32_t IsPhotoPen(const char16_t* port, std::uint16_t* penState);
  // A holder's reference (the toolbox's link) keeps the printer alive. When
  // the last one goes while no job and no device context use it, or after
  // VPDestroy took it out of the table, the printer is deleted: the caller's
  // pointer is then no longer valid.
  void IncrementReferenceCount() { ++references_; }
  void DecrementReferenceCount();
  std::uint32_t ReferenceCount() const { return references_; }
  // VPDestroy of a printer that still holds references: it has left the
  // table and goes with its last reference.
  void DetachFromTable() { detached_ = true; }
  std::int32_t EnableTraps(HWND target, std::uint32_t kinds);
  std::int32_t FindState(DEVSTATE* state, std::int32_t window, std::int32_t kind);
  std::int32_t ControlPrinter(std::int32_t command, std::int32_t* values, std::int32_t count);
  std::int32_t PMLStatusLevel();
  int PrintEngineReady();

  // The page and its bands.
  std::int32_t StartPage(VPDeviceContext* context, PUBLICPAGEDATA* page, std::uint16_t pageIndex,
                         std::uint16_t referenceYResolution, std::uint16_t pageXResolution,
                         std::uint16_t pageYResolution);
  std::int32_t SetGraphicsMode(VPDeviceContext* context, PUBLICPAGEDATA* page, BITMAP_OBJ* colour,
                               std::uint16_t cx, std::uint16_t cy, BITMAP_OBJ* black, std::uint16_t kx,
                               std::uint16_t ky);
  std::int32_t TopOfPage(VPDeviceContext* context, PUBLICPAGEDATA* page);
  std::int32_t ReceiveBitmaps(VPDeviceContext* context, const printcore_internal::PlaneBand& colour,
                              const printcore_internal::PlaneBand& black, bool mirror);
  std::int32_t ReceiveBlankBand(VPDeviceContext* context, std::int32_t distance2400);
  std::int32_t EndPage(VPDeviceContext* context);
  // Asks for the pick sequence as soon as the page's scan is complete, when
  // the printer's page flags want it (0x80).
  std::int32_t PageScanComplete(VPDeviceContext* context, PUBLICPAGEDATA* page, std::int32_t flag);

  CSPerPrinter& PerPrinter() { return printer_; }
  VPCapabilities* Capabilities() { return capabilities_; }
  VPDataEncapsulator* Encapsulator() { return encapsulator_; }
  const char16_t* StatusText() const { return status_; }
  bool JobOpen() const { return jobOpen_; }

 private:
  void LoadEncapsulatorLibrary();

  CSPerPrinter printer_;
  VPCapabilities* capabilities_ = nullptr;
  EncapsulatorData encapsulatorData_{};
  VPDataEncapsulator* encapsulator_ = nullptr;
  HMODULE encapsulatorModule_ = nullptr;
  printcore_internal::BandPipeline bands_;
  std::uint32_t jobId_ = 0;
  std::uint32_t references_ = 0;
  std::uint32_t contexts_ = 0;
  std::uint16_t penState_ = 0;
  bool jobOpen_ = false;
  bool reinstalled_ = false;
  bool detached_ = false;
  char16_t status_[65] = {};
};
