#include "printing/printcore/data_comm_path.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_strings.h"
#include "printing/common/per_cis.h"
#include "printing/printcore/event_list.h"
#include "printing/printcore/vp_device_context.h"

namespace {
// Bytes are gathered into writes of this size.
constexpr std::uint32_t kPathBufferSize = 4096;
}

DataCommPath::DataCommPath(EventList* events) : events_(events) {}

DataCommPath::~DataCommPath() { AbortPath(); }

std::int32_t DataCommPath::Open(VPDeviceContext* context, CSPerPrinter* printer) {
  if (open_) return 0;
  char16_t name[260];
  if (printer == nullptr || printer->GetStr(kPPName, name, 260) != 0) return kPathOpenFailed;
  if (!OpenPrinterW(name, &printer_, nullptr)) return kPathOpenFailed;
  char16_t documentName[64] = u"Document";
  if (context != nullptr && context->documentName[0] != 0) CSiStrncpy(documentName, context->documentName, 63);
  DOC_INFO_1W doc{documentName, nullptr, const_cast<LPWSTR>(u"RAW")};
  char16_t target[260];
  if (printer->IsPrintToFile() && printer->GetStr(kPPPrintToFile, target, 260) == 0 && target[0] != 0)
    doc.pOutputFile = target;
  if (StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) {
    ClosePrinter(printer_);
    printer_ = nullptr;
    return kPathOpenFailed;
  }
  // A tee copy of every job, named by the printer's friendly-name value "TeeFile".
  std::int32_t error = 0;
  PerFriendlyName store(&error, printer);
  char16_t tee[260];
  if (error == 0 && store.RetrieveStr(u"TeeFile", tee, 260) == 0 && tee[0] != 0) {
    char narrow[260];
    CSiChar2Char(narrow, tee);
    tee_ = std::fopen(lumaro::HostPathOf(narrow).c_str(), "ab");
  }
  buffer_.reserve(kPathBufferSize);
  open_ = true;
  return 0;
}

std::int32_t DataCommPath::Send(const std::uint8_t* bytes, std::uint32_t count) {
  if (count == 0) return 0;
  DWORD written = 0;
  if (!WritePrinter(printer_, const_cast<std::uint8_t*>(bytes), count, &written) || written != count)
    return kPathWriteFailed;
  if (tee_ != nullptr) std::fwrite(bytes, 1, count, tee_);
  return 0;
}

std::int32_t DataCommPath::WriteData(VPDeviceContext* context, const void* bytes, std::uint32_t count,
                                     std::uint32_t) {
  if (!open_) return kPathNotOpen;
  if (count == 0) return 0;
  if (bytes == nullptr) return kPathWriteFailed;
  const auto* in = static_cast<const std::uint8_t*>(bytes);
  if (buffer_.size() + count > kPathBufferSize) {
    std::int32_t flushed = FlushData(context);
    if (flushed != 0) return flushed;
  }
  if (count >= kPathBufferSize) return Send(in, count);
  buffer_.insert(buffer_.end(), in, in + count);
  return 0;
}

std::int32_t DataCommPath::FlushData(VPDeviceContext*) {
  if (!open_) return kPathNotOpen;
  std::int32_t result = Send(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()));
  buffer_.clear();
  if (result == kPathAborted) AbortPath();
  return result;
}

std::int32_t DataCommPath::ClosePath(VPDeviceContext* context, std::int32_t flush) {
  if (!open_) return kPathNotOpen;
  std::int32_t result = flush != 0 ? FlushData(context) : 0;
  if (!Release(false) && result == 0) result = kPathCloseFailed;
  return result;
}

void DataCommPath::AbortPath() { Release(true); }

bool DataCommPath::Release(bool abort) {
  buffer_.clear();
  bool ok = true;
  if (printer_ != nullptr) {
    ok = abort ? AbortPrinter(printer_) : EndDocPrinter(printer_);
    ClosePrinter(printer_);
    printer_ = nullptr;
  }
  if (tee_ != nullptr) {
    std::fclose(tee_);
    tee_ = nullptr;
  }
  open_ = false;
  return ok;
}

std::int32_t DataCommPath::QueryPenType(VPDeviceContext*, std::int32_t, std::int32_t*) { return kPathNoPenQuery; }

std::int32_t DataCommPath::ProcessGRV(std::int32_t, std::int32_t result) {
  if (events_ == nullptr) return 0;
  if (result == kPathPortBusy) return events_->AddEvent(26);
  if (result == kPathCancelled) return 0;
  if (result >= -1108 && result <= -1101) return events_->AddEvent(25);
  events_->DeleteEvent(25);
  events_->DeleteEvent(26);
  return 0;
}

extern "C" std::int32_t CreateAndOpenStreamPath(VPDeviceContext* context, DataCommPath** place, CSPerPrinter* printer,
                                                VPCapabilities*, EventList* events) {
  if (place == nullptr) return kPathOpenFailed;
  *place = nullptr;
  auto* path = new (std::nothrow) DataCommPath(events);
  if (path == nullptr) return kPathNoMemory;
  std::int32_t result = path->Open(context, printer);
  if (result != 0) {
    delete path;
    return result;
  }
  *place = path;
  return 0;
}
