// The phone book's messages, composed from the library's strings.
#include "fax/addressbook/phonebook_messages.h"

#include <cstdio>
#include <vector>

#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_entry.h"

namespace dialcard {
namespace {
// A cause no string names.
constexpr char kUnknownCause[] = "The file could not be used.";
}  // namespace

// Builds each message from string-table texts and hands it to ShowPBMessageText or ShowPBMessage.
// Values get in by two routes: numbers through snprintf, with the loaded string as the format, and
// lone names through FillPercentOne. The latter replaces just the first "%1" and returns a text
// without one unchanged; as it is no printf, percent signs in a name stay as they are.
std::string FillPercentOne(const std::string& text, const std::string& value) {
  std::string out = text;
  std::size_t at = out.find("%1");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

std::string FileErrorText(int cause, const std::string& path) {
  // Causes 1 to 14 map to consecutive string numbers, so cause 3 loads kStrFileCauseFirst + 2 and
  // the strings must keep that order. Others, 0 included, get the fixed text.
  std::string text = cause >= 1 && cause <= 14 ? PbString(kStrFileCauseFirst + cause - 1) : kUnknownCause;
  if (!path.empty()) text += PbString(kStrPathSuffix) + path + "\"";
  return text;
}

void ShowFileError(HWND owner, int cause, const std::string& path) {
  ShowFileError(owner, cause, path, kStrDatabaseFileError);
}

void ShowFileError(HWND owner, int cause, const std::string& path, unsigned caption_id) {
  ShowPBMessageText(owner, kStyleFileError, 0, FileErrorText(cause, path), PbString(caption_id), __FILE__, __LINE__);
}

void ShowCorruptRecord(std::uint32_t record, std::uint32_t cross_ref, const PhoneBookEntry* entry) {
  std::string name = entry ? entry->DisplayName() : PbString(kStrCorruptUnknown);
  std::string format = PbString(kStrCorruptText);
  // The 32 spare bytes cover two 32-bit numbers of up to 10 digits each and the terminator;
  // snprintf cuts off anything longer.
  std::vector<char> text(format.size() + name.size() + 32);
  // The string's placeholders must take record, cross-reference number and name in this order and
  // with these types.
  std::snprintf(text.data(), text.size(), format.c_str(), static_cast<unsigned long>(record),
                static_cast<unsigned long>(cross_ref), name.c_str());
  ShowPBMessageText(nullptr, kStyleFileError, 0, text.data(), PbString(kStrCorruptCaption), __FILE__, __LINE__);
}

void ShowUnknownRecordType(std::uint32_t type, std::uint32_t record) {
  std::string format = PbString(kStrRecordType);
  std::vector<char> text(format.size() + 32);
  // Both values are passed as signed, so a type of 0xFFFFFFFF goes in as -1.
  std::snprintf(text.data(), text.size(), format.c_str(), static_cast<long>(static_cast<std::int32_t>(type)),
                static_cast<long>(static_cast<std::int32_t>(record)));
  ShowPBMessageText(nullptr, kStyleLoadError, 0, text.data(), PbString(kStrDatabaseFileError), __FILE__, __LINE__);
}

void ShowMembersLost(const std::string& group_name) {
  ShowPBMessageText(nullptr, kStyleMembersLost, 0, FillPercentOne(PbString(kStrMembersLostText), group_name),
                    PbString(kStrMembersLostCaption), __FILE__, __LINE__);
}

void ShowNoCrossRefNumber(const std::string& display_name) {
  ShowPBMessageText(nullptr, kStyleLoadError, 0, FillPercentOne(PbString(kStrNoCrossRef), display_name),
                    PbString(kStrSoftwareError), __FILE__, __LINE__);
}

void ShowOutOfMemory() {
  ShowPBMessage(nullptr, kStyleOutOfMemory, 0, kStrOutOfMemoryText, kStrOutOfMemoryCaption, __FILE__, __LINE__);
}

}  // namespace dialcard
