// The fields of a 32-bit alert code and the help links of its topics.
#pragma once

#include <cstdint>

namespace alertmon {

inline constexpr std::uint32_t kModalBit = 0x10000000u;  // a message box; clear: a modeless status dialog
inline constexpr std::uint32_t kKindCapability = 15;      // picture and link from the capability file
// The message code handed to alertbox, and the bit that adds its help link.
inline constexpr std::uint32_t kAlertboxMessageCode = 0x80050000u;
inline constexpr std::uint32_t kAlertboxHelpLink = 0x01000000u;
inline constexpr std::uint32_t kAlertboxPictureKind = 7;

inline std::uint32_t Cleared(std::uint32_t code) { return code & 0x3FFFFFFFu; }
inline bool IsModal(std::uint32_t code) { return (code & kModalBit) != 0; }
inline std::uint32_t KindOf(std::uint32_t code) { return (code >> 24) & 0x0F; }
inline std::uint32_t PictureOf(std::uint32_t code) { return (code >> 16) & 0xFF; }
inline std::uint32_t TopicOf(std::uint32_t code) { return (code >> 8) & 0xFF; }
inline std::uint32_t IndexOf(std::uint32_t code) { return code & 0xFF; }
// Codes that are never shown.
inline bool IsRefused(std::uint32_t code) {
  std::uint32_t c = Cleared(code);
  return c >= 0x30000000u && c <= 0x30000002u;
}
// Kinds 2, 7 and 8 take alertbox's button style 1, all others 0.
inline std::uint32_t ButtonStyleOf(std::uint32_t code) {
  std::uint32_t kind = KindOf(code);
  return kind == 2 || kind == 7 || kind == 8 ? 1 : 0;
}

// The help link of a topic, 0 for a topic that has none.
std::uint32_t HelpLinkOfTopic(std::uint32_t topic);

// The message code for alertbox: with the help link when there is one.
inline std::uint32_t AlertboxMessageCode(std::uint32_t link) {
  return link ? kAlertboxMessageCode | kAlertboxHelpLink | (link & 0xFFFF) : kAlertboxMessageCode;
}

}  // namespace alertmon
