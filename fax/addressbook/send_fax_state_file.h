// The send-fax state file: what a send-fax dialog saves so that the fax can
// be composed again later, as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dialcard {

// Block IDs: 1 the header and the recipient slots, 2 the cover page's
// template file name, 3 its subject, 4 its note, 5 a PC file name (never
// written).
enum : std::uint32_t { kStateHeader = 1, kStateCoverName = 2, kStateSubject = 3, kStateNote = 4, kStatePcFile = 5 };
inline constexpr std::uint32_t kStateHeaderSize = 68;
inline constexpr std::uint32_t kStateSlotSize = 248;
// A block is a block of the memory manager, whose sizes are 16-bit.
inline constexpr std::uint32_t kStateLongestBlock = 65535;

struct SavedRecipient {
  std::uint32_t cross_ref = 0;  // 0 for a temporary person
  std::string title, first, last, company, fax, voice;
};

// A string block: the text in a buffer of `length` bytes (its zero byte
// inside).
struct StateText {
  std::string text;
  std::uint32_t length = 0;
};

struct SendFaxState {
  std::optional<StateText> cover_name, subject, note, pc_file;
  std::uint32_t list_mode = 0, cover_mode = 0, second_mode = 0, paper_mode = 0, cover_on = 0, paper_on = 0,
                has_pc_document = 0, send_type = 0, send_time = 0, colour_flag = 0, resolution = 0;
  std::vector<SavedRecipient> recipients;
};

// Block 1 and the string blocks present, in ID order.
std::vector<std::uint8_t> EncodeSendFaxState(const SendFaxState& state);
// One block: its 8-byte head (length, ID) and its bytes.
std::vector<std::uint8_t> EncodeStateBlock(std::uint32_t id, std::span<const std::uint8_t> body);

// None when block 1 is missing, short of 68 bytes, or not as long as its
// recipient count says (68 + 248 per slot). The string blocks are read in ID
// order, each only when the header says it is present, up to the first that
// is missing, misnumbered or longer than the file; the others stay absent.
// No block longer than 65535 bytes or than the bytes left is taken, and
// every string ends within its width.
std::optional<SendFaxState> DecodeSendFaxState(std::span<const std::uint8_t> bytes);

}  // namespace dialcard
