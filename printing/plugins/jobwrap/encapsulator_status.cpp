// Page bookkeeping, pens, device state, printer events and control codes.
// A printer with a management-language binder at status level 2 takes its
// status and pen answers from the binder; others get the fixed answers.
#include <chrono>
#include <string>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "printing/common/cs_library.h"
#include "printing/common/per_cis.h"
#include "printing/plugins/jobwrap/jobwrap_module.h"
#include "printing/plugins/jobwrap/page_scan_info.h"
#include "printing/plugins/jobwrap/pcl_encapsulator.h"
#include "printing/printcore/data_comm_path.h"
#include "printing/printcore/status_window.h"
#include "printing/printcore/vp_api.h"

namespace {

// An answer is waited for with paced polls: at most this long, then the wait
// gives up as unanswered.
constexpr std::uint32_t kEventWaitMs = 30000;
constexpr std::uint32_t kPollMs = 20;
constexpr int kPenCheckAttempts = 10;
constexpr std::uint32_t kPenCheckIntervalMs = 1000;
// Status window messages: a page started (wParam the job's page count), the
// job ended (wParam 0).
constexpr std::uint32_t kPageStartedMessage = 1044;
constexpr std::uint32_t kJobEndedMessage = 1031;

// The path of a companion library in this library's own directory: it is
// never looked for along a search path.
std::u16string CompanionPath(const char* fileName) {
  std::string dir = jobwrap::ModuleDirectory();
  std::string full = dir + "\\" + fileName;
  return std::u16string(full.begin(), full.end());
}

// Closes and deletes a data path opened outside a job; the close's result.
std::int32_t CloseOwnPath(DataCommPath* path) {
  const std::int32_t closed = path->ClosePath(nullptr, 1);
  if (closed < 0) path->ProcessGRV(0, closed);
  delete path;
  return closed;
}

using DotCountMetrics = std::int32_t (*)(std::uint32_t*, std::int32_t, std::uint32_t*, std::int32_t, std::int32_t,
                                         std::int32_t, std::int32_t, std::int32_t);

}  // namespace

std::int32_t PCLDataEncapsulator::StartPage(PUBLICPAGEDATA* page, std::uint16_t, VPDeviceContext* context) {
  currentContext = context;
  currentPage = page;
  pagePaperSize = page ? page->paperSize : 0;
  progress = 0;
  std::int32_t error = 0;
  PerMachine machine(&error);
  dotCounting = (error == 0 && machine.RetrieveWord(u"Log") != 0) ? 1 : 0;
  dotCounts.fill(0);
  levelCounts.fill(0);
  dotScratch.clear();
  const std::uint16_t expected = (page && page->expectedPen == 20) ? 20 : 21;

  std::int32_t result = 0;
  if (penCheckPending) {
    penCheckPending = 0;
    if (localPort && capabilities) {
      BASICINFO info{};
      result = capabilities->GetBasicInfo(&info);
      if (result >= 0 && info.penCheckKind == 4) {
        if (page && page->pageScanInfo && !page->pageScanInfo->IsColorOnPage() && page->photoPen == 1 && eventList) {
          result = eventList->AddEvent(36);
          if (result >= 0) WaitForEventAnswer(36);
        }
      } else if (result >= 0 && info.penCheckKind == 2) {
        std::int32_t enabled = 0;
        PenQueriesEnabled(&enabled);
        // Pages in flight are read back by the status side: with no reader
        // none are counted, so a job never waits on an earlier one's pages.
        for (int i = 0; HasStatusReader() && pagesInFlight > 0 && i < 1000; ++i) {
          if (BrmYield(context, 20, 0) < 0) break;
          Sleep(kPollMs);
        }
        // The pen is asked until it is the expected one, at a paced interval
        // and a bounded number of times: a wrong pen that stays in ends the
        // page with the wrong-pen error instead of waiting for ever.
        std::int32_t pen = 23;
        for (int attempt = 0; result >= 0; ++attempt) {
          pen = 23;
          std::int32_t asked = 0;
          if (enabled && PMLStatusLevel() == 2) {
            OpenStatusPath();
            asked = binder->QueryCCMPen(0, &pen);
          } else if (enabled && dataPath) {
            asked = dataPath->QueryPenType(context, expected, &pen);
          }
          if (asked == kPathNoPenQuery) {
            pen = 23;  // the binder or path cannot ask: taken as answered
            break;
          }
          if (asked < 0) {
            result = asked;
            break;
          }
          if (!enabled) break;
          if (pen == 21 && (result = NoteColorUpgrade()) < 0) break;
          if (pen == expected) break;
          if (attempt + 1 >= kPenCheckAttempts) {
            result = Fail(kPclWrongPen, __LINE__);
            break;
          }
          Sleep(kPenCheckIntervalMs);
        }
      }
    }
  }
  if (result >= 0 && (localPort || networked)) {
    if (HasStatusReader()) ++pagesInFlight;
    ++pageCounter;
  }
  if (result >= 0 && PMLStatusLevel() != 0) PostStatusMessage(kPageStartedMessage, pageCounter);
  CloseStatusPath();
  return result;
}

std::int32_t PCLDataEncapsulator::EndPage() {
  std::int32_t result = 0;
  if (dotCounting) {
    HMODULE testhook = nullptr;
    std::u16string path = CompanionPath("testhook.DLL");
    if (CSLoadLibrary(path.c_str(), &testhook) == 0) {
      CSProc proc = nullptr;
      if (CSGetProcAddress(testhook, "THDRPrintDotCountMetrics", &proc) == 0 && proc) {
        const std::int32_t blackTwoBit = storedFormat.components[0].depthCode != 1;
        const std::int32_t colourTwoBit = storedFormat.components[1].depthCode != 1;
        const std::int32_t blackFiner = storedFormat.components[0].yResolution > storedFormat.components[1].yResolution;
        reinterpret_cast<DotCountMetrics>(proc)(dotCounts.data(), kMaxPlanes, levelCounts.data(), 6, blackTwoBit,
                                                colourTwoBit, blackFiner, storedFormat.componentCount);
      }
      CSFreeLibrary(testhook);
    }
    dotScratch.clear();
  }
  // At status level 2 the device reports a printed sheet of cut paper itself.
  const PaperSizeDescriptor* paper = PaperOf(pagePaperSize);
  const bool deviceReports = PMLStatusLevel() == 2 && !(paper && (paper->flags & kPaperContinuous));
  if ((networked || (localPort && !deviceReports)) && eventList) result = eventList->AddEvent(5);
  progress = 0;
  currentPage = nullptr;
  return result;
}

std::int32_t PCLDataEncapsulator::RegisterEventMessage(std::uint16_t eventType, HWND window, std::uint32_t message) {
  statusWindow = window;
  statusMessage = message;
  const std::int32_t result = binder ? binder->RegisterEventMessage(eventType, window, message) : 0;
  if (eventList) eventList->RegisterStatusMonitor(window, message);
  return result;
}

std::int32_t PCLDataEncapsulator::UnregisterEventMessage(std::uint16_t eventType, HWND window) {
  statusWindow = nullptr;
  statusMessage = 0;
  if (eventList) eventList->RegisterStatusMonitor(nullptr, 0);
  return binder ? binder->UnregisterEventMessage(eventType, window) : 0;
}

std::int32_t PCLDataEncapsulator::SuppressEvents() {
  eventsEnabled = 0;
  return eventList ? eventList->SuppressEventNotification() : 0;
}

std::int32_t PCLDataEncapsulator::EnableEvents() {
  eventsEnabled = 1;
  return eventList ? eventList->EnableEventNotification() : 0;
}

// Page events and event answers come from the status side's FindState: the
// registered status window's (the binder raises events but reads none). A
// window that has gone away reads nothing.
bool PCLDataEncapsulator::HasStatusReader() const { return statusWindow != nullptr && IsWindow(statusWindow); }

std::int32_t PCLDataEncapsulator::WaitForEventAnswer(EVENT_TYPE event) {
  waitAnswer = 0;
  // Nobody could answer: the page goes on at once, as if answered "go on".
  if (!HasStatusReader()) return 0;
  waitedEvent = event;
  // The answer comes from the status side's FindState on another thread.
  const std::uint64_t deadline = lumaro::RootClockMilliseconds() + kEventWaitMs;
  while (waitedEvent != 0 && lumaro::RootClockMilliseconds() < deadline) {
    if (BrmYield(currentContext, 20, 0) < 0) break;
    Sleep(kPollMs);
  }
  waitedEvent = 0;
  return static_cast<std::int32_t>(waitAnswer.load());
}

std::int32_t PCLDataEncapsulator::AnswerEvent(std::int32_t kind, DEVSTATE* state) {
  if (waitedEvent != 0 && eventList) {
    EVENT_TYPE type = 0;
    std::uint16_t persistence = 0;
    std::uint32_t detail = 0;
    if (eventList->GetDetailsFirstEvent(&type, &persistence, &detail) >= 0 && type == waitedEvent) {
      waitAnswer = static_cast<std::uint32_t>(kind);
      waitedEvent = 0;
    }
  }
  if (state && state->eventCode >= 1 && state->eventCode <= 105 && eventList) {
    EVENT_TYPE type = static_cast<EVENT_TYPE>(state->eventCode);
    std::uint16_t persistence = 0;
    std::uint32_t detail = 0;
    if (eventList->GetDetailsSpecificEvent(&type, &persistence, &detail) >= 0 && persistence == 3) {
      eventList->DeleteEvent(type);
    }
  }
  if (kind == 7 || kind == 19) {
    if (state) state->inJob = 0;
    if (!jobHeaderSent && dataPath) dataPath->AbortPath();
    jobHeaderSent = 0;
  }
  if (binder) binder->ProcessDSMResponse(kind, state ? state->eventCode : 0);
  return 0;
}

std::int32_t PCLDataEncapsulator::FindState(DEVSTATE* state, HWND window, std::int32_t kind) {
  if (!state) return -4;
  state->answered = 1;
  state->cleared = 0;
  switch (kind) {
    case 7: case 8: case 9: case 19:
      AnswerEvent(kind, state);
      break;
    case 2: case 11:
      if ((kind == 2 && !eventsEnabled) || !eventList) break;
      eventList->MessageAcknowledge();
      for (int guard = 0; guard < 256; ++guard) {
        EVENT_TYPE type = 0;
        std::uint16_t persistence = 0;
        std::uint32_t detail = 0;
        if (eventList->GetDetailsFirstEvent(&type, &persistence, &detail) < 0 || type == 0) {
          state->eventCode = 0;
          state->alertCode = 0;
          break;
        }
        state->alertCode = detail;
        state->eventCode = type;
        if (persistence == 2) eventList->DeleteEvent(type);
        if (type == 5) {
          if (pagesInFlight > 0) {
            --pagesInFlight;
            if (!jobHeaderSent && pagesInFlight == 0) {
              PostJobEndToStatusWindow();
              state->inJob = 0;
            }
            break;
          }
          continue;  // no page was in flight: read the next event
        }
        if (type == 54) state->progress = progress;
        if (type == 55) PostMessage(window, kDeviceStatusMessage, 7, 0);
        break;
      }
      break;
    default: break;
  }
  if (!binder) return FixedState(state, window, kind);
  const std::int32_t level = PMLStatusLevel();
  if (level == 2 && (networked || localPort)) {
    const std::int32_t result = binder->FindState(state, window, kind);
    if (networked) state->statusLevel = static_cast<std::uint32_t>(level);
    // The binder answers the device's kinds; the others keep the fixed answers.
    if (kind == 12 || kind == 16 || kind == 17) return result;
    return networked ? result : FixedState(state, window, kind);
  }
  // A networked printer below level 2 still gets the fixed answers, so that
  // its levels read as unknown rather than as empty.
  if (networked) state->statusLevel = static_cast<std::uint32_t>(level);
  return FixedState(state, window, kind);
}

std::int32_t PCLDataEncapsulator::FixedState(DEVSTATE* state, HWND window, std::int32_t kind) {
  return VPDataEncapsulator::FindState(state, window, kind);
}

std::int32_t PCLDataEncapsulator::ControlPrinter(std::int32_t code, std::int32_t* value, std::int32_t extra) {
  switch (code) {
    case 106:
      // The value is the number of the raw resource (its name as a
      // MAKEINTRESOURCE number); no resource has number 0 or one above 16 bits.
      if (!value || *value <= 0 || *value > 0xFFFF) return kPclNoResource;
      return SendRawResource(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(*value)));
    case 109:
      if (HasStatusReader()) ++pagesInFlight;
      return 0;
    case 111:
      // At level 2 on a local port the device reports the service's end itself.
      if (networked || PMLStatusLevel() != 2) return eventList ? eventList->AddEvent(5) : 0;
      return 0;
    case 113:
      return CheckInstalledPen(value ? static_cast<std::uint16_t>(*value & 0xFFFF) : 0);
    case 121: {
      std::int32_t types[4] = {};
      if (QueryPenTypes(types) != 0) return kPclPenQueryFailed;
      if (value) *value = types[0] == 24 ? 0 : kPclWrongPen;
      return binder ? binder->ControlPrinter(code, value, extra) : 0;
    }
    default: return binder ? binder->ControlPrinter(code, value, extra) : 0;
  }
}

std::int32_t PCLDataEncapsulator::CheckInstalledPen(std::uint16_t wantedPen) {
  BASICINFO info{};
  std::int32_t r = capabilities ? capabilities->GetBasicInfo(&info) : -4;
  if (r < 0) return r;
  std::int32_t enabled = 0;
  if ((r = PenQueriesEnabled(&enabled)) < 0) return r;
  std::int32_t pen = 23;
  std::int32_t closed = 0;
  if (enabled && PMLStatusLevel() == 2) {
    const std::int32_t asked = binder->QueryCCMPen(1, &pen);
    if (asked == kPathNoPenQuery) {
      pen = 23;
    } else if (asked < 0) {
      return asked;
    }
  } else if (enabled) {
    if (dataPath) return Fail(kPclJobRunning, __LINE__);
    DataCommPath* own = nullptr;
    r = CreateAndOpenStreamPath(nullptr, &own, &perPrinter, capabilities, eventList);
    if (r < 0) return r;
    std::int32_t asked = own->QueryPenType(nullptr, wantedPen, &pen);
    closed = CloseOwnPath(own);
    if (asked == kPathNoPenQuery) {
      pen = 23;
    } else if (asked < 0) {
      return asked;
    }
  }
  if (pen == 21 && (r = NoteColorUpgrade()) < 0) return r;
  return pen == wantedPen ? closed : kPclWrongPen;
}

std::int32_t PCLDataEncapsulator::NoteColorUpgrade() {
  std::int32_t error = 0;
  PerFriendlyName store(&error, &perPrinter);
  if (error < 0) return error;
  if (store.RetrieveOrStoreWord(u"colorupgrade", static_cast<std::uint16_t>(0)) != 0) return 0;
  const std::uint16_t one = 1;
  store.StoreWord(u"colorupgrade", one);
  return eventList ? eventList->AddEvent(44) : 0;
}

std::int32_t PCLDataEncapsulator::QueryPenTypes(std::int32_t* types) {
  std::int32_t enabled = 0;
  if (PenQueriesEnabled(&enabled) < 0) return -1;
  if (!enabled || PMLStatusLevel() != 2) return 0;
  return binder->QueryPenTypes(types);
}

std::int32_t PCLDataEncapsulator::QueryPenAlign(std::int32_t* answer) {
  if (answer) *answer = 0;
  std::int32_t enabled = 0;
  if (PenQueriesEnabled(&enabled) < 0 || !enabled || PMLStatusLevel() != 2) return 0;
  const std::int32_t r = binder->QueryPenAlign(answer);
  return r == kPathNoPenQuery ? 0 : r;
}

std::int32_t PCLDataEncapsulator::PreInitializePens() { return binder ? binder->PreInitializePens() : 0; }
std::int32_t PCLDataEncapsulator::IsPhotoPen() { return binder ? binder->IsPhotoPen() : 0; }

std::int32_t PCLDataEncapsulator::QueryDVC(std::int32_t* values, std::int32_t count) {
  return binder && PMLStatusLevel() != 0 ? binder->QueryDVC(values, count) : 0;
}

std::int32_t PCLDataEncapsulator::PMLStatusLevel() { return binder ? binder->StatusLevel() : 0; }
std::int32_t PCLDataEncapsulator::PrintEngineReady() { return binder ? binder->PrintEngineReady() : 1; }
std::int32_t PCLDataEncapsulator::OpenStatusPath() { return binder ? binder->OpenStatusPath() : 0; }
std::int32_t PCLDataEncapsulator::CloseStatusPath() { return binder ? binder->CloseStatusPath() : 0; }

void PCLDataEncapsulator::PostStatusMessage(std::uint32_t message, std::uintptr_t wParam) {
  char16_t deviceId[40] = {};
  if (capabilities) capabilities->GetDeviceID(deviceId);
  postedWindow = PostToStatusWindow(postedWindow, message, wParam, &perPrinter, deviceId, 1);
}

void PCLDataEncapsulator::PostJobEndToStatusWindow() {
  if (PMLStatusLevel() != 0) PostStatusMessage(kJobEndedMessage, 0);
}


std::int32_t PCLDataEncapsulator::SendRawResource(const char* resourceName) {
  if (!resourceName) return kPclNoResource;
  HMODULE library = nullptr;
  std::u16string path = CompanionPath("jobres.DLL");
  if (CSLoadLibrary(path.c_str(), &library) != 0) return kPclNoResource;
  std::int32_t result = 0;
  HRSRC found = CSFindResource(library, resourceName, reinterpret_cast<const char*>(static_cast<std::uintptr_t>(0x113)));
  HGLOBAL loaded = found ? CSLoadResource(library, found) : nullptr;
  const std::uint8_t* bytes = loaded ? static_cast<const std::uint8_t*>(CSLockResource(loaded)) : nullptr;
  if (!bytes) {
    result = kPclNoResource;
  } else if (dataPath) {
    result = Fail(kPclJobRunning, __LINE__);
  } else {
    const std::uint32_t size = CSSizeofResource(library, found);
    DataCommPath* own = nullptr;
    result = CreateAndOpenStreamPath(nullptr, &own, &perPrinter, capabilities, eventList);
    if (result >= 0) {
      std::int32_t written = 0;
      for (std::uint32_t at = 0; at < size && written >= 0; at += 0x4000) {
        written = own->WriteData(nullptr, bytes + at, std::min<std::uint32_t>(0x4000, size - at), 0);
      }
      const std::int32_t closed = CloseOwnPath(own);
      result = written < 0 ? written : closed;
    }
  }
  if (loaded) {
    CSUnlockResource(loaded);
    CSFreeResource(loaded);
  }
  CSFreeLibrary(library);
  return result;
}
