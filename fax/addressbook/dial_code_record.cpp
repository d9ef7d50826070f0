// Speed-dial records for the device.
#include "fax/addressbook/dial_code_record.h"

#include <algorithm>
#include <cstring>

#include "fax/addressbook/phonebook_entry.h"
#include "fax/addressbook/phonebook_record.h"
#include "platform/kernel/codepage.h"

namespace dialcard {
namespace {

// Builds the fixed-size device record for an empty slot, a person or a group. Both builders start
// from EmptyDialCode and copy text without a terminator, so the zero fill is what ends the name
// and number; a builder that skipped it would send leftover bytes. StripDoubleQuotes stands apart
// and cleans a text before its use elsewhere.
void PutName(VdiDialCode& code, const std::string& name) {
  std::string cut = CutText(name, kSpeedDialNameLength);
  std::memcpy(code.name, cut.data(), cut.size());
}

}  // namespace

VdiDialCode EmptyDialCode() {
  VdiDialCode code;
  std::memset(&code, 0, sizeof code);
  return code;
}

VdiDialCode PersonDialCode(std::uint32_t cross_ref, const std::string& name, const std::string& fax) {
  VdiDialCode code = EmptyDialCode();
  code.entry = 0;
  code.tag = static_cast<LONG>(cross_ref);
  PutName(code, name);
  code.digits = 0;
  std::string number = CutText(fax, kDialCodeFaxLength);
  std::memcpy(code.number, number.data(), number.size());
  return code;
}

VdiDialCode GroupDialCode(std::uint32_t cross_ref, const std::string& name, const std::vector<std::uint8_t>& slots,
                          std::size_t max_members) {
  VdiDialCode code = EmptyDialCode();
  code.entry = 0;
  code.tag = static_cast<LONG>(cross_ref);
  PutName(code, name);
  // The smallest limit wins for both the count and the copy: 25 slots with max_members 30 give 20.
  std::size_t count = std::min({slots.size(), max_members, kDialCodeMemberBytes});
  code.digits = static_cast<BYTE>(count);
  std::copy_n(slots.begin(), count, code.number);
  return code;
}

bool StripDoubleQuotes(std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool found = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    // A lead byte carries its trail byte along untested. One that ends the text has no trail and
    // is kept by the last branch.
    if (IsDBCSLeadByte(byte) && i + 1 < text.size()) {
      out += text[i];
      out += text[++i];
    } else if (byte == '"') {
      found = true;
    } else {
      out += text[i];
    }
  }
  text = std::move(out);
  return found;
}

}  // namespace dialcard
