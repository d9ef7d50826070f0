/*
 * Finds the help link of an alert topic by a linear search of a small fixed table; 0 means no
 * link, and AlertboxMessageCode then leaves out the help bit.
 */
#include "printing/ui/alertmon/alert_code.h"

namespace alertmon {

std::uint32_t HelpLinkOfTopic(std::uint32_t topic) {
  struct TopicLink {
    std::uint8_t topic;
    std::uint16_t link;
  };
  static constexpr TopicLink kLinks[] = {
      {0x19, 10040}, {0x1E, 10020}, {0x20, 10038}, {0x21, 10070}, {0x22, 10400}, {0x23, 10010}, {0x24, 10404},
      {0x25, 10022}, {0x26, 10022}, {0x32, 10026}, {0x34, 10044}, {0x64, 10034}, {0x65, 10034}, {0x66, 10040}};
  for (const TopicLink& t : kLinks)
    if (t.topic == topic) return t.link;
  return 0;
}

}  // namespace alertmon
