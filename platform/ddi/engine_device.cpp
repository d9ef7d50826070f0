/*
 * Loads printer drivers and runs devices on them, from enabling the PDEV to sending pages. A
 * module is loaded once and shared through weak references, while each device holds a strong one,
 * so driver code stays loaded as long as a device needs it. Calls must nest as document, page,
 * drawing: Record drops operations outside an open page. On a banding surface Record stores them
 * and EndPage replays the journal for each band; otherwise they are played at once and EndPage
 * only sends the page. Devices are also reachable by handle, through which driver callbacks find
 * them.
 */
#include "platform/ddi/engine_device.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/ddi/engine_handles.h"
#include "platform/ddi/engine_objects.h"
#include "platform/ddi/engine_surface.h"
#include "platform/ddi/page_player.h"
#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"

namespace lumaro::ddi {
namespace {

constexpr const char* kDriverDirectory = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86";

using DeviceTable = EngineHandles<EngineDevice*>;

DeviceTable& Devices() {
  static auto* table = new DeviceTable(0x60000000);
  return *table;
}

// The table holds a plain pointer and does not own the device; the device's destructor must take
// the handle out again.
HDEV RegisterDevice(EngineDevice* device) { return HDEV::FromValue(Devices().Add(device)); }
void UnregisterDevice(HDEV hdev) { Devices().Remove(hdev.Value()); }

// Drivers are shared by every DC of the process that uses them.
struct ModuleTable {
  std::recursive_mutex mutex;  // a driver's entries may create further DCs
  // Weak references, so the table itself does not keep a driver loaded. An expired entry stays
  // until the next load of that path replaces it.
  std::unordered_map<std::string, std::weak_ptr<DriverModule>> modules;
};

ModuleTable& Modules() {
  static auto* table = new ModuleTable;
  return *table;
}

// Part of the page bounds a banding driver's bands: more bands than twice
// the page's rows (and some) means the driver never ends the page.
ULONG BandLimit(const GDIINFO& info) { return 2 * info.ulVertRes + 16; }

}  // namespace

// A name with a slash, backslash or colon counts as a path and is used as it is. The result is
// also the key of the module table.
std::string DriverFilePath(const std::string& file) {
  if (file.find_first_of("\\/:") != std::string::npos) return file;
  std::string in_directory = std::string(kDriverDirectory) + "\\" + file;
  return GetFileAttributes(in_directory.c_str()) != INVALID_FILE_ATTRIBUTES ? in_directory : file;
}

// The lock covers only the lookup, so the device has to outlive the caller's use of the pointer.
EngineDevice* FindDevice(HDEV hdev) {
  return Devices().With(hdev.Value(), [](auto* d) { return d ? *d : nullptr; });
}

std::shared_ptr<DriverModule> DriverModule::Load(const std::string& file) {
  ModuleTable& t = Modules();
  // Held until the module is in the table, so two threads asking for the same file cannot both
  // enable the driver.
  std::lock_guard lock(t.mutex);
  std::string path = DriverFilePath(file);
  if (auto it = t.modules.find(path); it != t.modules.end())
    if (auto loaded = it->second.lock()) return loaded;
  HMODULE module = LoadLibrary(path.c_str());
  if (!module) return nullptr;
  // From here the module belongs to this object, so each failing return below frees the library
  // through the destructor.
  std::shared_ptr<DriverModule> driver(new DriverModule);
  driver->module_ = module;
  auto query = reinterpret_cast<PFN_DrvQueryDriverInfo>(GetProcAddress(module, "DrvQueryDriverInfo"));
  auto enable = reinterpret_cast<PFN_DrvEnableDriver>(GetProcAddress(module, "DrvEnableDriver"));
  // Only drivers that run in user mode, in the caller's process, are loaded.
  DWORD user_mode = 0, needed = 0;
  if (!query || !query(DRVQUERY_USERMODE, &user_mode, sizeof user_mode, &needed) || user_mode != 1 || !enable) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    return nullptr;
  }
  DRVENABLEDATA data{};
  if (!enable(ENGINE_VERSION, sizeof data, &data) || data.pdrvfn == nullptr || data.c > 1024) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    return nullptr;
  }
  // Entries past INDEX_LAST are ignored, which keeps the writes inside the table. If a driver
  // lists an index twice, the later one wins.
  for (ULONG i = 0; i < data.c; ++i)
    if (data.pdrvfn[i].iFunc <= INDEX_LAST) driver->entries_[data.pdrvfn[i].iFunc] = data.pdrvfn[i].pfn;
  // Enable and the device's destructor call these five without a null check, so a driver lacking
  // one is refused here. Other entries are optional and tested at each use.
  for (ULONG needed_entry : {INDEX_DrvEnablePDEV, INDEX_DrvCompletePDEV, INDEX_DrvDisablePDEV,
                             INDEX_DrvEnableSurface, INDEX_DrvDisableSurface})
    if (!driver->entries_[needed_entry]) {
      SetLastError(ERROR_BAD_DRIVER_LEVEL);
      return nullptr;
    }
  t.modules[path] = driver;
  return driver;
}

DriverModule::~DriverModule() {
  if (!module_) return;
  // DrvDisableDriver is called only for a driver that was enabled.
  if (entries_[INDEX_DrvEnablePDEV])
    if (auto disable = reinterpret_cast<PFN_DrvDisableDriver>(GetProcAddress(module_, "DrvDisableDriver"))) disable();
  FreeLibrary(module_);
}

std::unique_ptr<EngineDevice> EngineDevice::Enable(std::shared_ptr<DriverModule> module, const DeviceSetup& setup,
                                                   EngineDevice* replacing) {
  std::unique_ptr<EngineDevice> d(new EngineDevice);
  d->module_ = std::move(module);
  d->printer_ = setup.printer;
  // Registered before the driver is called, because DrvEnablePDEV receives the handle and may call
  // back with it.
  d->hdev_ = RegisterDevice(d.get());
  // The driver gets a copy of the devmode in storage aligned for its fields.
  std::vector<uint64_t> devmode((setup.devmode.size() + 7) / 8, 0);
  if (!setup.devmode.empty()) std::memcpy(devmode.data(), setup.devmode.data(), setup.devmode.size());
  // The driver's parameters are writable strings, so each gets its own copy.
  std::u16string address = setup.printer, device_name = setup.printer;
  HSURF patterns[HS_DDI_MAX] = {};
  auto enable = d->module_->Get<PFN_DrvEnablePDEV>(INDEX_DrvEnablePDEV);
  d->pdev_ = enable(setup.devmode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(devmode.data()), address.data(),
                    HS_DDI_MAX, patterns, sizeof(GDIINFO), reinterpret_cast<ULONG*>(&d->info_), sizeof(DEVINFO),
                    &d->devinfo_, d->hdev_, device_name.data(), setup.spooler);
  // Failing returns from here on rely on the destructor, which disables only what was enabled:
  // with no PDEV it just drops the handle.
  if (!d->pdev_) return nullptr;
  // Nothing later divides by what the driver left zero.
  const GDIINFO& info = d->info_;
  if (info.ulHorzRes == 0 || info.ulVertRes == 0 || info.ulLogPixelsX == 0 || info.ulLogPixelsY == 0 ||
      info.xStyleStep <= 0 || info.yStyleStep <= 0 || info.denStyleStep <= 0 || info.ulHorzRes > 65536 ||
      info.ulVertRes > 65536) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  d->colors_ = ColorFormat(FindPalette(d->devinfo_.hpalDefault));
  // The driver carries state over from the old PDEV to the new one, so the replaced device must
  // still be alive. This comes before DrvCompletePDEV, and a refusal discards the new device.
  if (replacing) {
    auto reset = d->module_->Get<PFN_DrvResetPDEV>(INDEX_DrvResetPDEV);
    if (reset && !reset(replacing->pdev_, d->pdev_)) return nullptr;
  }
  d->module_->Get<PFN_DrvCompletePDEV>(INDEX_DrvCompletePDEV)(d->pdev_, d->hdev_);
  d->surface_ = d->module_->Get<PFN_DrvEnableSurface>(INDEX_DrvEnableSurface)(d->pdev_);
  // Drawing needs an engine surface with pixels, so a handle that leads to none is refused.
  EngineSurface* surface = FindSurface(d->surface_);
  if (!surface || !surface->bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return d;
}

// Teardown runs in reverse: fonts, surface, PDEV, and last the handle, so the driver can still use
// it in its disable calls. The module reference is a member and goes after this body, so the
// driver's code is still loaded here.
EngineDevice::~EngineDevice() {
  fonts_.clear();
  if (pdev_) {
    if (surface_) module_->Get<PFN_DrvDisableSurface>(INDEX_DrvDisableSurface)(pdev_);
    module_->Get<PFN_DrvDisablePDEV>(INDEX_DrvDisablePDEV)(pdev_);
  }
  UnregisterDevice(hdev_);
}

EngineSurface* EngineDevice::SurfaceRecord() const { return FindSurface(surface_); }

SURFOBJ* EngineDevice::Surface() const {
  EngineSurface* s = SurfaceRecord();
  return s ? &s->so : nullptr;
}

FLONG EngineDevice::Hooks() const {
  EngineSurface* s = SurfaceRecord();
  return s ? s->hooks : 0;
}

bool EngineDevice::Banding() const {
  EngineSurface* s = SurfaceRecord();
  return s && s->banding;
}

SIZE EngineDevice::Page() const {
  return SIZE{static_cast<LONG>(info_.ulHorzRes), static_cast<LONG>(info_.ulVertRes)};
}

// The name is copied because the driver takes a writable pointer. A driver without this entry
// counts as success, as in the other document and page calls.
BOOL EngineDevice::StartDoc(const std::u16string& name, DWORD job) {
  auto start = module_->Get<PFN_DrvStartDoc>(INDEX_DrvStartDoc);
  std::u16string document = name;
  return start ? start(Surface(), document.empty() ? nullptr : document.data(), job) : TRUE;
}

// State is reset even when the driver reports failure, so the next document starts clean.
BOOL EngineDevice::EndDoc(FLONG flags) {
  auto end = module_->Get<PFN_DrvEndDoc>(INDEX_DrvEndDoc);
  BOOL ok = end ? end(Surface(), flags) : TRUE;
  page_open_ = false;
  journal_.clear();
  // No realisation outlives its document.
  realizations_ = BrushRealizations{};
  return ok;
}

BOOL EngineDevice::StartPage() {
  auto start = module_->Get<PFN_DrvStartPage>(INDEX_DrvStartPage);
  BOOL ok = start ? start(Surface()) : TRUE;
  journal_.clear();
  // A refused page stays closed: Record then drops its drawing and EndPage answers FALSE.
  page_open_ = ok != FALSE;
  return ok;
}

BOOL EngineDevice::EndPage(const std::function<bool()>& between_bands) {
  if (!page_open_) return FALSE;
  // Closed before playing, so anything recorded during playback is dropped instead of joining the
  // journal. The journal is moved to a local and is gone on each return path.
  page_open_ = false;
  std::vector<std::unique_ptr<Operation>> journal = std::move(journal_);
  journal_.clear();
  SURFOBJ* surface = Surface();
  if (!Banding()) {
    auto send = module_->Get<PFN_DrvSendPage>(INDEX_DrvSendPage);
    return send ? send(surface) : TRUE;
  }
  auto start = module_->Get<PFN_DrvStartBanding>(INDEX_DrvStartBanding);
  auto next = module_->Get<PFN_DrvNextBand>(INDEX_DrvNextBand);
  POINTL origin{0, 0};
  if (!start || !next || !start(surface, &origin)) return FALSE;
  // The driver ends the page by setting the origin to (-1, -1). With five bands the journal is
  // played five times and `between_bands` is asked four times, before bands two to five.
  for (ULONG bands = 0; !(origin.x == -1 && origin.y == -1); ++bands) {
    if (bands >= BandLimit(info_)) return FALSE;
    if (bands > 0 && between_bands && !between_bands()) return FALSE;
    for (const auto& operation : journal) Play(*operation, origin);
    if (!next(surface, &origin)) return FALSE;
  }
  return TRUE;
}

ULONG EngineDevice::Escape(ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out) {
  auto call = module_->Get<PFN_DrvEscape>(INDEX_DrvEscape);
  // Zero is the usual escape answer for "not supported", so a driver without the entry looks like
  // one that refuses.
  return call ? call(Surface(), escape, in_size, in, out_size, out) : 0;
}

void EngineDevice::Record(std::unique_ptr<Operation> operation) {
  if (!page_open_ || !operation) return;
  if (Banding()) journal_.push_back(std::move(operation));
  else Play(*operation, POINTL{0, 0});
}

void EngineDevice::Play(const Operation& operation, POINTL origin) {
  if (!Surface()) return;
  Player player(*this, origin);
  operation.Play(player);
}

EngineFont& EngineDevice::FontFor(const std::shared_ptr<const gdi::FontFace>& face) {
  // The first request for a face inserts an empty slot, filled just below. Fonts sit behind
  // unique_ptr, so returned references stay valid as the map grows.
  auto& font = fonts_[face.get()];
  if (!font) font = std::make_unique<EngineFont>(face);
  return *font;
}

}  // namespace lumaro::ddi
