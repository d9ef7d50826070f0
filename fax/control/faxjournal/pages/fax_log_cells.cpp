// Cell texts and the comparison of the fax log lists.
#include "fax/control/faxjournal/pages/fax_log_cells.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "devgate/devgate_utils.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "platform/framework/afxwin.h"
#include "platform/kernel/clock.h"

namespace faxjournal {
namespace {

struct StatusText {
  LONG status;
  UINT string;
};
constexpr StatusText kStatusTexts[] = {
    {1, 7760},  {2, 7761},  {3, 7762},  {4, 7763},  {5, 7764},  {6, 7765},  {7, 7766},
    {8, 7767},  {9, 7768},  {10, 7769}, {11, 7770}, {12, 7771}, {13, 7772}, {15, 7845},
    {16, 7846}, {17, 7849}, {18, 7850}, {19, 7851}, {20, 7852}, {21, 7853}, {22, 7868},
};
constexpr LONG kCompleted = 2;

std::string LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return static_cast<LPCSTR>(text);
}

template <typename T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

UINT StatusStringId(LONG status, BYTE colour) {
  if (status == kCompleted && colour) return kStrCompletedColour;
  for (const StatusText& s : kStatusTexts)
    if (s.status == status) return s.string;
  return kStrUnknown;
}

std::string DurationText(DWORD seconds, const std::string& separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%lu%s%02u", static_cast<unsigned long>(seconds / 60), separator.c_str(),
                static_cast<unsigned>(seconds % 60));
  return text;
}

std::string TimeSeparator() {
  char separator[2] = "";
  GetProfileString("intl", "sTime", ":", separator, sizeof separator);
  return separator;
}

std::string DateTimeText(DWORD time) {
  // 0: no time (a pending fax sent as soon as the line is free).
  if (time == 0) return "";
  std::time_t moment = static_cast<std::time_t>(static_cast<std::int32_t>(time));
  std::tm* broken = lumaro::crt::localtime(&moment);
  if (!broken) return "";
  std::tm local = *broken;
  char date[128] = "", clock[128] = "";
  FormatDateStrStd(date, &local, kDateShort);
  FormatTimeStrStd(clock, &local, kTimeNoSeconds);
  return std::string(date) + " " + clock;
}

std::string CellText(const FCLogEntry& entry, int kind) {
  switch (kind) {
    case kKindDate: return DateTimeText(entry.time);
    case kKindDuration: return DurationText(entry.connect_seconds, TimeSeparator());
    case kKindStationId: return std::string(entry.station, strnlen(entry.station, sizeof entry.station));
    case kKindName: return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
    case kKindFaxNumber: return std::string(entry.fax_number, strnlen(entry.fax_number, sizeof entry.fax_number));
    case kKindPages: return std::to_string(static_cast<unsigned long>(entry.pages));
    case kKindStatus: return LoadText(StatusStringId(entry.status, entry.colour));
    default: return "";
  }
}

int CompareEntries(const FCLogEntry& a, const FCLogEntry& b, int kind) {
  auto text = [](const char* field, std::size_t room) { return std::string(field, strnlen(field, room)); };
  switch (kind) {
    case kKindDate:
      return Order(static_cast<std::int32_t>(a.time), static_cast<std::int32_t>(b.time));
    case kKindDuration:
      return Order(static_cast<std::int32_t>(a.connect_seconds), static_cast<std::int32_t>(b.connect_seconds));
    case kKindStationId:
      return Order(lstrcmpi(text(a.station, sizeof a.station).c_str(), text(b.station, sizeof b.station).c_str()), 0);
    case kKindName:
      return Order(lstrcmpi(text(a.name, sizeof a.name).c_str(), text(b.name, sizeof b.name).c_str()), 0);
    case kKindFaxNumber:
      return Order(lstrcmpi(text(a.fax_number, sizeof a.fax_number).c_str(),
                            text(b.fax_number, sizeof b.fax_number).c_str()),
                   0);
    case kKindPages: return Order(static_cast<std::uint32_t>(a.pages), static_cast<std::uint32_t>(b.pages));
    case kKindStatus:
      return Order(static_cast<std::uint32_t>(a.status), static_cast<std::uint32_t>(b.status));
    default: return 0;
  }
}

}  // namespace faxjournal
