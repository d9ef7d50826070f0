// The printer-language writer that the printer object library loads by the
// printer's encapsulator type and drives through these 43 virtual operations.
// The base behaviour of each is what a printer without a management-language
// binder needs; a plug-in overrides what its language asks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/handles.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/page_types.h"
#include "printing/printcore/printcore_api.h"

class CSMemCollection;
class DataCommPath;
class EventList;
class VPCapabilities;
struct VPDeviceContext;

inline constexpr std::int32_t kEncapsulatorNoPath = -16;
inline constexpr std::int32_t kEncapsulatorBadOptions = -1210;

// Row options of StartRasterRow.
inline constexpr std::uint32_t kRowInvert = 0x01;  // invert every plane row (rows come white-is-1)
inline constexpr std::uint32_t kRowMirror = 0x04;  // mirror every plane row left to right

class PRINTCORE_API VPDataEncapsulator {
 public:
  // Makes the encapsulator's memory collection and event list, copies the
  // per-printer object and sets the options to 0xFF. Error 0, or -3 when
  // memory runs out.
  VPDataEncapsulator(VPCapabilities* capabilities, CSPerPrinter& perPrinter, std::int32_t* error,
                     std::uint32_t options);
  // Null when no memory is left (no exception).
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* pointer);
  VPDataEncapsulator(const VPDataEncapsulator&) = delete;
  VPDataEncapsulator& operator=(const VPDataEncapsulator&) = delete;

  virtual ~VPDataEncapsulator();
  // Opens the job's data path; the two values are kept.
  virtual std::int32_t OpenJob(VPDeviceContext* context, std::uint32_t value1, std::uint32_t value2);
  // Closes (abort 0) or abandons (1) the data path.
  virtual std::int32_t CloseJob(std::int32_t abort);
  virtual std::int32_t Resynchronize();
  virtual std::int32_t ReceiveBlankBand(std::int32_t reserved, std::int32_t skip2400);
  virtual std::int32_t StartRasterPage(std::uint16_t xResolution, std::uint16_t yResolution,
                                       std::uint16_t dyeYResolution);
  virtual std::int32_t EndRasterPage();
  virtual std::int32_t TopOfPage();
  virtual std::int32_t ConfigureRaster(const RasterPlaneFormat* format, std::int32_t ignored);
  virtual std::int32_t StartRasterRow(std::int16_t planeCount, std::int16_t blackPlaneCount, std::int16_t* lastPlane,
                                      std::uint32_t rowOptions);
  virtual std::int32_t SendPlaneRow(std::uint8_t* data, std::uint16_t length, std::int32_t hasData,
                                    std::int16_t plane);
  virtual std::int32_t WriteRaw(const void* data, std::uint32_t length);
  virtual std::int32_t ReceiveBitmap(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                     std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                     std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                     std::intptr_t);
  virtual std::int32_t RegisterEventMessage(std::uint16_t eventType, HWND window, std::uint32_t message);
  virtual std::int32_t UnregisterEventMessage(std::uint16_t eventType, HWND window);
  virtual std::int32_t QueryPenAlign(std::int32_t* answer);
  virtual std::int32_t PreInitializePens();
  virtual std::int32_t IsPhotoPen();
  virtual std::int32_t QueryDVC(std::int32_t* values, std::int32_t count);
  virtual std::int32_t QueryPenTypes(std::int32_t* types);
  virtual std::int32_t ReceiveRaw(const void* data, std::uint32_t length);
  virtual std::int32_t FindState(DEVSTATE* state, HWND window, std::int32_t kind);
  virtual std::int32_t ControlPrinter(std::int32_t code, std::int32_t* value, std::int32_t extra);
  virtual std::int32_t SetEventClientHwnd(HWND window);
  virtual std::int32_t StartPage(PUBLICPAGEDATA* page, std::uint16_t logicalPage, VPDeviceContext* context);
  virtual std::int32_t EndPage();
  virtual std::int32_t SetProgress(std::uint16_t value);
  virtual std::int32_t SuppressEvents();
  virtual std::int32_t EnableEvents();
  // Values above 0xFF give -1210; others are stored.
  virtual std::int32_t SetOptions(std::uint32_t options);
  virtual std::int32_t PickAndKick(VPDeviceContext* context);
  virtual std::int32_t UseIO(std::int32_t value, VPDeviceContext* context);
  virtual void FreeIO();
  virtual std::int32_t GetFwVersion(char* text);
  virtual void GetBufferSize(std::uint32_t* size);
  virtual std::int32_t SendData(const void* data, std::uint32_t length);
  virtual std::int32_t EchoData(const void* data, std::uint32_t length);
  virtual std::int32_t EncapsulatePick(PUBLICPAGEDATA* page, VPDeviceContext* context);
  virtual std::int32_t PMLStatusLevel();
  virtual std::int32_t PrintEngineReady();
  virtual std::int32_t OpenStatusPath();
  virtual std::int32_t CloseStatusPath();
  virtual std::int32_t SendRawResource(const char* resourceName);

  std::uint32_t Options() const { return options; }
  EventList* Events() const { return eventList; }

 protected:
  DataCommPath* dataPath = nullptr;  // null between jobs
  CSMemCollection* memory = nullptr;
  EventList* eventList = nullptr;
  HWND statusWindow = nullptr;
  std::uint16_t progress = 0;
  CSPerPrinter perPrinter;
  std::uint32_t options = 0xFF;
  VPCapabilities* capabilities = nullptr;  // not owned
  VPDeviceContext* jobContext = nullptr;
  std::uint32_t jobValues[2] = {};
};

// The export of an encapsulator library.
using LoadEncapsulatorProc = std::int32_t (*)(VPDataEncapsulator** place, VPCapabilities* capabilities,
                                              CSPerPrinter& perPrinter, std::uint32_t options);
