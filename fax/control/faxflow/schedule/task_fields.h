// The fields of a queued fax task, as the send-fax dialog's answers give
// them: the name by the user's language, the transfer type by resolution,
// the colour, the moment it is due, the file record naming the job's pages.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/windows.h"

namespace faxflow {

// The queue keeps names in 32 bytes.
inline constexpr std::size_t kQueueNameSize = 32;
inline constexpr std::size_t kMostCompanyName = 78;

// Title, first and last name joined by single blanks, empty parts left out;
// last name first when `language` (an abbreviated language name) begins
// with "ch" or "kor"; the company name when all three are empty. Cut to
// what the queue keeps.
std::string TaskName(const std::string& title, const std::string& first, const std::string& last,
                     const std::string& company, const std::string& language);
// The user's abbreviated language name ("ENU", "CHS", ...).
std::string UserLanguage();

// The queue's transfer type for a send-fax resolution.
DWORD TransferTypeOf(LONG resolution);
inline DWORD ColourOf(bool colour) { return colour ? 2 : 1; }

struct PackedMoment {
  WORD date = 0;
  WORD time = 0;
};
// The later of the send time (seconds since 1970; a negative one counts as
// 0) and `now`, in local time, packed as the queue keeps it.
PackedMoment DueMoment(LONG send_time, std::time_t now);

// A 128-byte file transfer record: file type 1, the page count, the path.
std::array<std::uint8_t, 128> JobFileRecord(const std::string& path, int pages);

}  // namespace faxflow
