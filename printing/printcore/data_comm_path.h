// The job's data path to the printer: the spooler path (raw data through
// the print spooler), with an optional tee copy into a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/base/handles.h"
#include "printing/printcore/printcore_api.h"

class CSPerPrinter;
class EventList;
class VPCapabilities;
struct VPDeviceContext;

inline constexpr std::int32_t kPathNotOpen = -1100;
inline constexpr std::int32_t kPathOpenFailed = -1101;
inline constexpr std::int32_t kPathWriteFailed = -1102;
inline constexpr std::int32_t kPathCancelled = -1103;
inline constexpr std::int32_t kPathCloseFailed = -1104;
inline constexpr std::int32_t kPathNoMemory = -1105;
inline constexpr std::int32_t kPathPortBusy = -1106;
inline constexpr std::int32_t kPathNoPenQuery = -1115;
inline constexpr std::int32_t kPathAborted = -6;

class PRINTCORE_API DataCommPath {
 public:
  explicit DataCommPath(EventList* events);
  virtual ~DataCommPath();
  DataCommPath(const DataCommPath&) = delete;
  DataCommPath& operator=(const DataCommPath&) = delete;

  // Sends what is buffered when `flush` is set, then closes: 0 or a path error.
  virtual std::int32_t ClosePath(VPDeviceContext* context, std::int32_t flush);
  // 0 or a path error (-1100 when not open). A tee copy goes to the tee file.
  virtual std::int32_t WriteData(VPDeviceContext* context, const void* bytes, std::uint32_t count,
                                 std::uint32_t reserved);
  // Sends what is buffered; a result of -6 abandons the path.
  virtual std::int32_t FlushData(VPDeviceContext* context);
  virtual void AbortPath();
  // No path variant of this system can ask for the pen: -1115, the place untouched.
  virtual std::int32_t QueryPenType(VPDeviceContext* context, std::int32_t wantedPen, std::int32_t* pen);

  // Turns a failed path result into a path event: -1106 event 26, -1103
  // nothing, -1108 to -1101 event 25; any other result clears those events.
  std::int32_t ProcessGRV(std::int32_t reserved, std::int32_t result);

  bool IsOpen() const { return open_; }
  // Opens the spooler's raw job on the printer, and the tee file when one is named.
  std::int32_t Open(VPDeviceContext* context, CSPerPrinter* printer);

 protected:
  virtual std::int32_t Send(const std::uint8_t* bytes, std::uint32_t count);

 private:
  // Ends (or abandons) the spooler's job and closes the tee; false when ending failed.
  bool Release(bool abort);

  EventList* events_;
  HANDLE printer_ = nullptr;
  std::FILE* tee_ = nullptr;
  std::vector<std::uint8_t> buffer_;
  bool open_ = false;
};

// Creates and opens the printer's data path. 0 or a path error; the place is
// null on failure.
extern "C" PRINTCORE_API std::int32_t CreateAndOpenStreamPath(VPDeviceContext* context, DataCommPath** place,
                                                              CSPerPrinter* printer, VPCapabilities* capabilities,
                                                              EventList* events);
