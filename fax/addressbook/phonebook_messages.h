// The phone book's messages to the user: file errors, corrupt records, load
// problems, each with the texts and style words the library uses for it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace dialcard {

class PhoneBookEntry;

// "%1" in a text replaced by a value.
std::string FillPercentOne(const std::string& text, const std::string& value);

// The text of a cause (1-14), with the path after it when there is one.
std::string FileErrorText(int cause, const std::string& path);
void ShowFileError(HWND owner, int cause, const std::string& path);
// The same under another caption of the library's strings (the send-fax
// state file's "System File Error").
void ShowFileError(HWND owner, int cause, const std::string& path, unsigned caption_id);
// entry may be null ("Unknown person or group").
void ShowCorruptRecord(std::uint32_t record, std::uint32_t cross_ref, const PhoneBookEntry* entry);
void ShowUnknownRecordType(std::uint32_t type, std::uint32_t record);
void ShowMembersLost(const std::string& group_name);
void ShowNoCrossRefNumber(const std::string& display_name);
void ShowOutOfMemory();

}  // namespace dialcard
