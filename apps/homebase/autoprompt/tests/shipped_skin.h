// A skin in the shape of the shipped one, as INI text, for the rules' tests:
// F with 8 hot spots, H and V with 8 each, texts partly from resources.
#pragma once

#include <map>
#include <string>

namespace homebase::autoprompt::test {

// The section's text with hot spot keys for every state; `drop` names a key
// left out, `replace` values put in instead.
inline std::string SkinIni(const std::string& section, const std::string& drop = {},
                           const std::map<std::string, std::string>& replace = {}) {
  const char* prefixes[] = {"F", "H", "V"};
  std::string text = "[Other]\nFBackground=1,other.bmp\n[" + section + "]\n";
  auto put = [&](const std::string& key, const std::string& value) {
    if (key == drop) return;
    auto r = replace.find(key);
    text += key + "=" + (r != replace.end() ? r->second : value) + "\n";
  };
  put("FWindowRegion", "1,6,0,0,200,0,220,40,200,80,0,80,0,40");
  for (const char* p : prefixes) {
    std::string s(p);
    put(s + "Background", "1,$ProdShortName$" + s + ".bmp");
    put(s + "NumHotSpots", "8");
    for (int n = 1; n <= 8; ++n) {
      std::string i = std::to_string(n);
      int x = 10 + 24 * (n - 1);
      put(s + "HotSpotToolTip" + i, n == 1 ? "1,$ProdShortName$ fax" : "0,10763");
      put(s + "HotSpotCommand" + i, "0,PropertyPages,1,PROP_StartCopy");
      put(s + "HotSpotHighlight" + i, "1,$ProdShortName$hi" + i + ".bmp");
      put(s + "HotSpotDrawLoc" + i, "1," + std::to_string(x) + ", 4");
      put(s + "HotSpotMouseCheck" + i, "1,4," + std::to_string(x) + ",4," + std::to_string(x + 20) + ",4," +
                                           std::to_string(x + 20) + ",24," + std::to_string(x) + ",24");
      put(s + "HotSpotAccelerator" + i, "1," + std::string(1, "FCSEMRHG"[n - 1]));
    }
  }
  return text;
}

}  // namespace homebase::autoprompt::test
