#include "scan/twainshim/trace_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/windows.h"
#include "scan/twainshim/trace_names.h"

namespace twainshim {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

TraceLog& Trace() {
  static TraceLog log;  // lives as long as the module is loaded
  return log;
}

void TraceLog::Start(const std::string& name) {
  name_ = name;
  on_ = !name.empty();
}

std::string TraceLog::Stamp() {
  char stamp[32];
  DWORD now = GetTickCount();
  if (!stamped_) {
    stamped_ = true;
    first_tick_ = now;
    std::snprintf(stamp, sizeof stamp, "%010ld: ", static_cast<long>(now));
  } else {
    std::snprintf(stamp, sizeof stamp, " +%08ld: ", static_cast<long>(now - first_tick_));
  }
  return stamp;
}

void TraceLog::Write(const std::string& piece) {
  if (!on_) return;
  try {
    WritePiece(piece);
  } catch (...) {
    on_ = false;  // an exception while logging ends the log, not the call
  }
}

void TraceLog::WritePiece(const std::string& piece) {
  if (name_[0] == '*') {
    OutputDebugString(piece.c_str());
    return;
  }
  HANDLE file = CreateFile(name_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, HANDLE());
  if (file == INVALID_HANDLE_VALUE) {
    on_ = false;
    return;
  }
  SetFilePointer(file, 0, nullptr, FILE_END);
  DWORD written = 0;
  if (!WriteFile(file, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr)) on_ = false;
  CloseHandle(file);
}

void TraceLog::Line(const char* format, ...) {
  if (!on_) return;
  char text[600];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Write(Stamp() + text + kLineEnd);
}

void TraceLog::Begin(const std::string& text) {
  if (on_) Write(Stamp() + text);
}

void TraceLog::End(const std::string& text) {
  if (on_) Write(text + kLineEnd);
}

void TraceLog::EndEventRun() {
  if (event_run_ > 1) Line("%d x MSG_PROCESSEVENT", event_run_);
  event_run_ = 0;
}

void TraceLog::Triplet(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message) {
  if (!on_) return;
  quiet_call_ = false;
  if (message == MSG_PROCESSEVENT) {
    if (event_run_++ > 0) {
      quiet_call_ = true;
      return;
    }
  } else {
    EndEventRun();
  }
  const NameTables& n = Names();
  Begin(NameOf(n.groups, group) + ", " + NameOf(n.arguments, argument) + ", " + NameOf(n.messages, message));
}

void TraceLog::Result(TW_UINT16 argument, TW_UINT16 rc, const void* data, const char* note) {
  if (!on_ || quiet_call_) return;
  std::string text = ", " + NameOf(Names().returnCodes, rc) + ", ";
  if (note) {
    text += note;
  } else if (argument == DAT_IDENTITY && data) {
    const auto* id = static_cast<const TW_IDENTITY*>(data);
    text += std::string(id->Manufacturer, strnlen(id->Manufacturer, sizeof id->Manufacturer)) + ", " +
            std::string(id->ProductName, strnlen(id->ProductName, sizeof id->ProductName));
  } else {
    char pointer[32];
    std::snprintf(pointer, sizeof pointer, "pData=0x%08lX",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(data) & 0xFFFFFFFFu));
    text += pointer;
  }
  End(text);
}

void TraceLog::Identity(const TW_IDENTITY& id) {
  if (!on_) return;
  auto text = [](const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); };
  const NameTables& n = Names();
  Line("Version= %d.%d", id.Version.MajorNum, id.Version.MinorNum);
  Line("%s= %d (%s)", "Language", id.Version.Language, NameOf(n.languages, id.Version.Language).c_str());
  Line("%s= %d (%s)", "Country", id.Version.Country, NameOf(n.countries, id.Version.Country).c_str());
  Line("VersionInfo= %s", text(id.Version.Info, sizeof id.Version.Info).c_str());
  Line("Protocol= %d.%d", id.ProtocolMajor, id.ProtocolMinor);
  Line("Manufacturer= %s", text(id.Manufacturer, sizeof id.Manufacturer).c_str());
  Line("ProductFamily= %s", text(id.ProductFamily, sizeof id.ProductFamily).c_str());
  Line("ProductName= %s", text(id.ProductName, sizeof id.ProductName).c_str());
  Line("SupportedGroups= (%s)", GroupNames(id.SupportedGroups).c_str());
}

}  // namespace twainshim
