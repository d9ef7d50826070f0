#include "printing/printcore/internal_error_alerts.h"

namespace {

// Alert codes: bit 28 a message box, bits 15-8 the help topic, bits 7-0 the
// index of the texts in the status monitor's resources.
constexpr std::uint32_t kOutOfMemory = 0x10000040u;
constexpr std::uint32_t kTooManyPrinters = 0x10000041u;
constexpr std::uint32_t kPortFailed = 0x10002342u;       // help topic 0x23: the printer connection
constexpr std::uint32_t kSpoolFileFailed = 0x10000043u;
constexpr std::uint32_t kSoftwareMissing = 0x10002244u;  // help topic 0x22: installing the software
constexpr std::uint32_t kInternalError = 0x1000004Fu;

struct ErrorRange {
  std::int32_t first, last;  // first >= last: codes are negative
  std::uint32_t alert;
};

// Single codes come before the ranges they lie in.
constexpr ErrorRange kAlerts[] = {
    {-3, -3, kOutOfMemory},              // no memory for the virtual printer
    {-100, -100, kOutOfMemory},          // memory objects
    {-514, -514, kOutOfMemory},          // spool file: no memory
    {-1105, -1105, kOutOfMemory},        // data path: no memory
    {-904, -904, kTooManyPrinters},      // the virtual printer table is full
    {-16, -16, kPortFailed},             // the port's lock or write
    {-1100, -1106, kPortFailed},         // data path to the port
    {-509, -521, kSpoolFileFailed},      // spool files
    {-601, -603, kSoftwareMissing},      // capability file missing or damaged
    {-905, -906, kSoftwareMissing},      // encapsulator or halftoning library missing
};

}  // namespace

std::uint32_t InternalErrorAlert(std::int32_t error) {
  for (const ErrorRange& r : kAlerts)
    if (error <= r.first && error >= r.last) return r.alert;
  return kInternalError;
}
