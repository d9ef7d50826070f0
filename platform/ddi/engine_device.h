// The engine's side of a printer DC (internal to platform): a loaded driver
// module with its function table, and a device (the driver's PDEV and
// surface) that takes a document's pages, keeps each page's journal and
// plays it once per band.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ddi/engine_palette.h"
#include "platform/ddi/winddi.h"

namespace lumaro::gdi {
class FontFace;
}

namespace lumaro::ddi {

class Operation;
class EngineFont;
struct EngineSurface;

// A driver module loaded in this process, shared by every DC of its printers:
// DrvQueryDriverInfo must answer user mode, DrvEnableDriver gives the table.
// The last owner's release calls DrvDisableDriver and frees the module.
class DriverModule {
 public:
  // The module by file name (the printer driver directory first, then the
  // module loader); null with the last error set when it is not a user-mode
  // driver of this engine.
  static std::shared_ptr<DriverModule> Load(const std::string& file);
  ~DriverModule();

  PFN Entry(ULONG index) const { return index <= INDEX_LAST ? entries_[index] : nullptr; }
  template <class F>
  F Get(ULONG index) const {
    return reinterpret_cast<F>(Entry(index));
  }

 private:
  DriverModule() = default;
  HMODULE module_;
  PFN entries_[INDEX_LAST + 1] = {};
};

// Realised brushes of one document: the driver's realisation of each brush
// look, made once and dropped when the document ends or the device resets.
struct BrushRealizations {
  std::map<std::vector<uint64_t>, std::vector<uint8_t>> realized;
  std::vector<std::vector<uint8_t>> loose;  // asked for outside a realisation
};

// What a device is enabled for.
struct DeviceSetup {
  std::u16string printer;          // logical address and device name
  HANDLE spooler;                  // the printer the engine opened for the DC
  std::vector<uint8_t> devmode;    // empty: none
};

class EngineDevice {
 public:
  // DrvEnablePDEV, (DrvResetPDEV with `replacing`), DrvCompletePDEV and
  // DrvEnableSurface; null with the last error set when the driver fails or
  // describes a device that cannot be drawn on (no resolution, no style
  // steps, no engine bitmap).
  static std::unique_ptr<EngineDevice> Enable(std::shared_ptr<DriverModule> module, const DeviceSetup& setup,
                                              EngineDevice* replacing);
  // DrvDisableSurface and DrvDisablePDEV.
  ~EngineDevice();
  EngineDevice(const EngineDevice&) = delete;
  EngineDevice& operator=(const EngineDevice&) = delete;

  HDEV Hdev() const { return hdev_; }
  DHPDEV Pdev() const { return pdev_; }
  const GDIINFO& Info() const { return info_; }
  const DEVINFO& DevInfo() const { return devinfo_; }
  const ColorFormat& Colors() const { return colors_; }
  DriverModule& Module() const { return *module_; }
  FLONG Hooks() const;
  bool Banding() const;
  SURFOBJ* Surface() const;
  EngineSurface* SurfaceRecord() const;
  // The page's size in device pixels.
  SIZE Page() const;

  // The document and page entries of the driver.
  BOOL StartDoc(const std::u16string& name, DWORD job);
  BOOL EndDoc(FLONG flags);
  BOOL StartPage();
  // Plays the page's journal: once per band the driver asks for on a banding
  // surface (refused after a bound of bands), else DrvSendPage.
  // `between_bands`, when given, is asked before each band after the first;
  // false stops the page (EndPage answers FALSE).
  BOOL EndPage(const std::function<bool()>& between_bands = {});
  bool PageOpen() const { return page_open_; }
  ULONG Escape(ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out);

  // A drawing call of the page: kept for the bands, or played at once when
  // the surface does not band. Dropped outside a page.
  void Record(std::unique_ptr<Operation> operation);

  BrushRealizations& Realizations() { return realizations_; }
  // The FONTOBJ of a realised face, kept for as long as the device.
  EngineFont& FontFor(const std::shared_ptr<const gdi::FontFace>& face);

 private:
  EngineDevice() = default;
  void Play(const Operation& operation, POINTL origin);

  std::shared_ptr<DriverModule> module_;
  HDEV hdev_;
  DHPDEV pdev_ = nullptr;
  HSURF surface_;
  GDIINFO info_{};
  DEVINFO devinfo_{};
  ColorFormat colors_;
  std::u16string printer_;
  bool page_open_ = false;
  std::vector<std::unique_ptr<Operation>> journal_;
  BrushRealizations realizations_;
  std::map<const gdi::FontFace*, std::unique_ptr<EngineFont>> fonts_;
};

// Where a driver's file (or its configuration module) is loaded from: a bare
// name from the printer driver directory when it is there, else as given
// (the module loader finds the program directory's modules).
std::string DriverFilePath(const std::string& file);

// The device of an engine handle (EngAssociateSurface), or null.
EngineDevice* FindDevice(HDEV hdev);

}  // namespace lumaro::ddi
