// Construction, the job's framing and the raw writes.
#include <ctime>
#include <new>

#include "platform/kernel/clock.h"
#include "printing/common/cs_per_printer.h"
#include "printing/plugins/jobwrap/day_stamp.h"
#include "printing/plugins/jobwrap/pcl_encapsulator.h"
#include "printing/printcore/data_comm_path.h"
#include "printing/printcore/vp_api.h"

namespace {

// The usage counter of a printed job.
constexpr std::int32_t kJobCounter = 40;

}  // namespace

PCLDataEncapsulator::PCLDataEncapsulator(VPCapabilities* caps, CSPerPrinter& perPrinterObject, std::int32_t* error,
                                         std::uint32_t optionsValue)
    : VPDataEncapsulator(caps, perPrinterObject, error, optionsValue) {
  std::int32_t result = error ? *error : 0;
  if (result >= 0) {
    std::int32_t spooling = 0, isNetworked = 0, toFile = 0;
    result = GetPathAttributes(&perPrinter, &spooling, &isNetworked, &toFile);
    if (result >= 0) {
      networked = isNetworked ? 1 : 0;
      localPort = (!isNetworked && !toFile) ? 1 : 0;
    }
  }
  if (result >= 0 && capabilities) result = capabilities->GetEncapsulatorData(&encapsulatorData);
  if (result >= 0 && capabilities) result = capabilities->GetSupportedPaperSizes(paperSizes);
  if (result >= 0 && capabilities) result = capabilities->FillEscapeTable(&escapeTable);
  // A failed allocation leaves the printer without a binder: the fixed answers.
  if (result >= 0 && (encapsulatorData.flagsB & kFlagsBBinder)) {
    if (void* place = PMLBinder::operator new(sizeof(PMLBinder)))
      binder = ::new (place) PMLBinder(capabilities, perPrinter, eventList, &result, optionsValue);
  }
  if (error) *error = result;
}

// The binder goes before the base's event list, which it raises events in.
PCLDataEncapsulator::~PCLDataEncapsulator() { delete binder; }

std::int32_t LoadEncapsulator(VPDataEncapsulator** place, VPCapabilities* capabilities, CSPerPrinter& perPrinter,
                              std::uint32_t options) {
  if (!place) return -4;
  void* memory = VPDataEncapsulator::operator new(sizeof(PCLDataEncapsulator));
  if (!memory) {
    *place = nullptr;
    return 0;
  }
  std::int32_t error = 0;
  // A half-built object is handed out with its error: the caller deletes it.
  *place = ::new (memory) PCLDataEncapsulator(capabilities, perPrinter, &error, options);
  return error;
}

std::int32_t PCLDataEncapsulator::Fail(std::int32_t error, int line) {
  BrmLogInternalError(error, "pcl_encapsulator", line);
  return error;
}

std::int32_t PCLDataEncapsulator::Write(const void* bytes, std::uint32_t count) {
  if (count == 0) return 0;
  if (!dataPath) return kEncapsulatorNoPath;
  return dataPath->WriteData(currentContext, bytes, count, 0);
}

std::int32_t PCLDataEncapsulator::WriteNumber(const char* prefix, long value, const char* suffix) {
  std::string text = std::string(prefix) + std::to_string(value) + suffix;
  return Write(text);
}

std::int32_t PCLDataEncapsulator::WriteEntry(int k) {
  // Media entries are chosen by an index from the print mode: keep to the table.
  if (k < 0 || k >= 55) return Fail(kPclBadEscapeEntry, __LINE__);
  const EscapeEntry& e = escapeTable.entries[k];
  return Write(e.bytes, e.length);
}

std::int32_t PCLDataEncapsulator::Flush() { return dataPath ? dataPath->FlushData(currentContext) : kEncapsulatorNoPath; }

std::int32_t PCLDataEncapsulator::WriteDateStamp() {
  const EscapeEntry& e = escapeTable.entries[51];
  if (e.length == 0) return 0;
  // The day number replaces the template's last two bytes: a template too
  // short to hold it is refused rather than written in part.
  if (e.length < 2) return Fail(kPclBadEscapeEntry, __LINE__);
  std::time_t now = lumaro::crt::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const std::uint16_t day = jobwrap::DayStamp(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
  std::uint8_t stamp[38];
  std::copy_n(e.bytes, e.length, stamp);
  stamp[e.length - 2] = static_cast<std::uint8_t>(day >> 8);
  stamp[e.length - 1] = static_cast<std::uint8_t>(day);
  return Write(stamp, e.length);
}

std::int32_t PCLDataEncapsulator::OpenJob(VPDeviceContext* context, std::uint32_t value1, std::uint32_t value2) {
  currentContext = context;
  jobContext = context;
  jobValues[0] = value1;
  jobValues[1] = value2;
  ReleaseRowBuffers();
  compressionMethod = 0;
  rasterConfigured = 0;
  combinedOpen = 0;
  blankRun = 0;
  blankRows = 0;
  blankCacheA = {};
  blankCacheB = {};
  penCheckPending = 1;
  pageCounter = 0;

  std::int32_t result = CreateAndOpenStreamPath(context, &dataPath, &perPrinter, capabilities, eventList);
  if (result < 0) return result;
  if (options & kOptJobStartEntries) {
    if ((result = WriteEntry(1)) < 0 || (result = WriteEntry(0)) < 0) return result;
  }
  if ((options & kOptJobEntry2) && (result = WriteEntry(2)) < 0) return result;
  if (localPort && (encapsulatorData.pageFlags & kPageDateStamp) && (options & kOptDateStamp)) {
    if ((result = WriteDateStamp()) < 0) return result;
  }
  result = WriteEntry(54);
  if (result >= 0) jobHeaderSent = 1;
  return result;
}

std::int32_t PCLDataEncapsulator::CloseJob(std::int32_t abort) {
  jobHeaderSent = 0;
  dotScratch.clear();
  progress = 0;
  std::int32_t first = 0;
  auto keep = [&first](std::int32_t r) {
    if (r < 0 && first == 0) first = r;
    return r;
  };

  bool failed = false;
  if (abort && pagesInFlight > 0) {
    std::int32_t r = 0;
    for (std::uint16_t n = pagesInFlight; n > 0; --n) r = eventList ? eventList->AddEvent(5) : 0;
    if (r < 0) {
      keep(r);
      failed = true;
    }
  }
  if (!failed && dataPath) {
    std::int32_t r = 0;
    if (options & kOptJobEndEntries) {
      const PaperSizeDescriptor* paper = PaperOf(pagePaperSize);
      if (paper && (paper->flags & kPaperContinuous)) r = WriteEntry(16);
      if (r >= 0) r = WriteEntry(3);
    }
    if (r >= 0 && (options & kOptJobEndEntry1)) r = WriteEntry(1);
    if (r >= 0) r = WriteEntry(4);
    keep(r);
  }
  UpdateUsageCounter(kJobCounter);
  if (networked && PMLStatusLevel() != 0) PostJobEndToStatusWindow();
  if (dataPath) {
    std::int32_t closed = dataPath->ClosePath(currentContext, 1);
    if (closed < 0) dataPath->ProcessGRV(0, closed);
    keep(closed);
    delete dataPath;
    dataPath = nullptr;
  }
  keep(ReleaseRowBuffers());
  // A job closed normally has handed every page over; pages no status reader
  // will read back would hold up the next job's first page for good. At
  // status level 2 the device would report its printed pages, but the binder
  // hears of none: those pages are no one's to read back either.
  if (!abort && (!HasStatusReader() || PMLStatusLevel() == 2)) pagesInFlight = 0;
  if (binder) {
    if (abort) binder->CancelJob();
    binder->CloseStatusPath();
  }
  currentContext = nullptr;
  return first < 0 ? first : 0;
}

std::int32_t PCLDataEncapsulator::WriteRaw(const void* data, std::uint32_t length) { return Write(data, length); }

std::int32_t PCLDataEncapsulator::ReceiveRaw(const void* data, std::uint32_t length) { return Write(data, length); }

std::int32_t PCLDataEncapsulator::ReceiveBitmap(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                                std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                                std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                                std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
  return 0;
}

std::int32_t PCLDataEncapsulator::Resynchronize() {
  if (!dataPath) return 0;
  std::int32_t result = 0;
  if (options & kOptResyncZeros) {
    static const std::uint8_t kZeros[600] = {};
    if ((result = Write(kZeros, sizeof kZeros)) < 0) return result;
  }
  for (int i = 0; i < 301; ++i) result = WriteEntry(8);
  return result;
}

const PaperSizeDescriptor* PCLDataEncapsulator::PaperOf(std::uint16_t paperId) const {
  const PaperSizeDescriptor* d = paperSizes[paperId];
  return d == paperSizes.end() ? nullptr : d;
}
