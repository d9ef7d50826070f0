#include "printing/plugins/deepraster/rop_names.h"

#include <array>
#include <cstring>

namespace deepraster {

const char RopNames[128][12] = {
    "0",          "DPSoon",     "DPSona",     "PSon",       "SDPona",     "DPon",       "PDSxnon",    "PDSaon",
    "SDPnaa",     "PDSxon",     "DPna",       "PSDnaon",    "SPna",       "PDSnaon",    "PDSonon",    "Pn",
    "PDSona",     "DSon",       "SDPxnon",    "SDPaon",     "DPSxnon",    "DPSaon",     "PSDPSanaxx", "SSPxDSxaxn",
    "SPxPDxa",    "SDPSanaxn",  "PDSPaox",    "SDPSxaxn",   "PSDPaox",    "DSPDxaxn",   "PDSox",      "PDSoan",
    "DPSnaa",     "SDPxon",     "DSna",       "SPDnaon",    "SPxDSxa",    "PDSPanaxn",  "SDPSaox",    "SDPSxnox",
    "DPSxa",      "PSDPSaoxxn", "DPSana",     "SSPxPDxaxn", "SPDSoax",    "PSDnox",     "PSDPxox",    "PSDnoan",
    "PSna",       "SDPnaon",    "SDPSoox",    "Sn",         "SPDSaox",    "SPDSxnox",   "SDPox",      "SDPoan",
    "PSDPoax",    "SPDnox",     "SPDSxox",    "SPDnoan",    "PSx",        "SPDSonox",   "SPDSnaox",   "PSan",
    "PSDnaa",     "DPSxon",     "SDxPDxa",    "SPDSanaxn",  "SDna",       "DPSnaon",    "DSPDaox",    "PSDPxaxn",
    "SDPxa",      "PDSPDaoxxn", "DPSDoax",    "PDSnox",     "SDPana",     "SSPxDSxoxn", "PDSPxox",    "PDSnoan",
    "PDna",       "DSPnaon",    "DPSDaox",    "SPDSxaxn",   "DPSonon",    "Dn",         "DPSox",      "DPSoan",
    "PDSPoax",    "DPSnox",     "DPx",        "DPSDonox",   "DPSDxox",    "DPSnoan",    "DPSDnaox",   "DPan",
    "PDSxa",      "DSPDSaoxxn", "DSPDoax",    "SDPnox",     "SDPSoax",    "DSPnox",     "DSx",        "SDPSonox",
    "DSPDSonoxxn","PDSxxn",     "DPSax",      "PSDPSoaxxn", "SDPax",      "PDSPDoaxxn", "SDPSnoax",   "PDSxnan",
    "PDSana",     "SSDxPDxaxn", "SDPSxox",    "SDPnoan",    "DSPDxox",    "DSPnoan",    "SDPSnaox",   "DSan",
    "PDSax",      "DSPDSoaxxn", "DPSDnoax",   "SDPxnan",    "SPDSnoax",   "DPSxnan",    "SPxDSxo",    "DPSaan",
};

std::string RopName(std::uint8_t code) {
  if (code < 0x80) return RopNames[code];
  std::string name = RopNames[255 - code];
  if (!name.empty() && name.back() == 'n') {
    name.pop_back();
  } else {
    name.push_back('n');
  }
  return name;
}

namespace {

bool IsOperand(char c) { return c == 'D' || c == 'S' || c == 'P'; }

std::uint8_t FlagsOf(const std::string& name) {
  std::uint8_t flags = 0;
  int kinds = 0;
  for (const auto& [letter, bit] : {std::pair{'S', kRopUsesSource}, std::pair{'P', kRopUsesPattern},
                                    std::pair{'D', kRopUsesDestination}}) {
    if (name.find(letter) != std::string::npos) {
      flags |= bit;
      ++kinds;
    }
  }
  if (kinds == 1) flags |= kRopOneOperand;
  if (kinds == 2) flags |= kRopTwoOperands;
  const std::size_t firstOperator = name.find_first_of("aoxn");
  for (std::size_t i = firstOperator; i != std::string::npos && i + 1 < name.size(); ++i) {
    if (IsOperand(name[i]) && IsOperand(name[i + 1])) flags |= kRopStackForm;
  }
  return flags;
}

const std::array<std::uint8_t, 256> kFlagTable = [] {
  std::array<std::uint8_t, 256> table{};
  for (int code = 0; code < 256; ++code) table[code] = FlagsOf(RopName(static_cast<std::uint8_t>(code)));
  return table;
}();

}  // namespace

const std::uint8_t* const RopFlags = kFlagTable.data();

}  // namespace deepraster
