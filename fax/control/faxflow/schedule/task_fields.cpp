/*
 * Turns plain dialog values into the sizes and bit layouts that a queued task takes. Nothing is
 * kept between calls, so the functions can run in any order; UserLanguage and DueMoment also
 * depend on the system, through its locale and its local time. SubmitTasks passes UserLanguage's
 * result to TaskName, which picks the order of the names by it. Values that do not fit are cut or
 * clamped instead of being refused.
 */
#include "fax/control/faxflow/schedule/task_fields.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"

namespace faxflow {
namespace {

// File transfer record: u8 type at 0, u16 page count at 13, path at 15.
constexpr std::size_t kRecordTypeAt = 0, kRecordPagesAt = 13, kRecordPathAt = 15, kRecordPathSize = 80;

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (lumaro::LowerChar(text[i]) != prefix[i]) return false;
  return true;
}

std::string Cut(std::string text, std::size_t most) {
  if (text.size() > most) text.resize(most);
  return text;
}

}  // namespace

std::string TaskName(const std::string& title, const std::string& first, const std::string& last,
                     const std::string& company, const std::string& language) {
  bool last_first = StartsWithNoCase(language, "ch") || StartsWithNoCase(language, "kor");
  const std::string* parts[3] = {&title, &first, &last};
  if (last_first) std::swap(parts[0], parts[2]);
  std::string name;
  for (const std::string* p : parts) {
    if (p->empty()) continue;
    if (!name.empty()) name += ' ';
    name += *p;
  }
  if (name.empty()) name = Cut(company, kMostCompanyName);
  // One byte of the 32 is left for the terminator, so a 40-byte name keeps its first 31 bytes.
  return Cut(name, kQueueNameSize - 1);
}

std::string UserLanguage() {
  char buffer[16] = {};
  GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, sizeof buffer);
  return std::string(buffer, strnlen(buffer, sizeof buffer));
}

DWORD TransferTypeOf(LONG resolution) {
  switch (resolution) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 4;
    case 4: return 2;
    default: return 0;
  }
}

PackedMoment DueMoment(LONG send_time, std::time_t now) {
  std::time_t when = std::max<std::time_t>(send_time < 0 ? 0 : send_time, now);
  std::tm* t = lumaro::crt::localtime(&when);
  PackedMoment m;
  if (!t) return m;
  int year = std::clamp(t->tm_year + 1900, 1980, 2107);
  // tm_mon counts from 0, hence the + 1. 6 May 2024 gives 44 << 9 | 5 << 5 | 6 = 22694, and
  // 13:45:31 gives 13 << 11 | 45 << 5 | 15 = 28079: seconds are kept in steps of two.
  m.date = static_cast<WORD>((year - 1980) << 9 | (t->tm_mon + 1) << 5 | t->tm_mday);
  m.time = static_cast<WORD>(t->tm_hour << 11 | t->tm_min << 5 | t->tm_sec / 2);
  return m;
}

std::array<std::uint8_t, 128> JobFileRecord(const std::string& path, int pages) {
  std::array<std::uint8_t, 128> r{};
  r[kRecordTypeAt] = 1;
  lumaro::StoreLE16(r.data() + kRecordPagesAt, static_cast<std::uint16_t>(std::clamp(pages, 0, 0xFFFF)));
  // At most 79 bytes are copied, and the record starts zeroed, so the path is terminated even when
  // it is cut.
  std::memcpy(r.data() + kRecordPathAt, path.data(), std::min(path.size(), kRecordPathSize - 1));
  return r;
}

}  // namespace faxflow
