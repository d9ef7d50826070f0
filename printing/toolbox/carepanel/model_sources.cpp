// Where a toolbox started without a model finds one: the remembered printer
// "curprinter", the printer's recorded model name, and the Windows profile's
// [devices] section, whose printers of this driver begin with "inkdrv,".
#include <memory>
#include <vector>

#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/command_line.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

constexpr DWORD kDeviceKeysMax = 2048, kDeviceValueMax = 514;

bool ReadSavedPrinter(std::u16string* saved) { return RetrieveProductString(u"curprinter", saved, 257); }

std::u16string ModelNameOf(const std::u16string& printer) {
  std::int32_t error = 0;
  auto perPrinter = std::make_unique<CSPerPrinter>(&error, u"", printer.c_str());
  if (error != 0) return {};
  char16_t name[kPPMaxName + 1] = {};
  return perPrinter->GetStr(kPPModelName, name, kPPMaxName) == 0 ? std::u16string(name) : std::u16string();
}

std::u16string DevicesPrinter() {
  std::vector<char> keys(kDeviceKeysMax + 2, 0);
  GetProfileString("devices", nullptr, "", keys.data(), kDeviceKeysMax);
  for (const char* key = keys.data(); *key != 0; key += std::char_traits<char>::length(key) + 1) {
    char value[kDeviceValueMax + 1] = {};
    GetProfileString("devices", key, "", value, kDeviceValueMax);
    if (std::string(value).rfind("inkdrv,", 0) == 0) return Widen(key);
  }
  return {};
}

}  // namespace

ModelSources SystemModelSources() {
  ModelSources sources;
  sources.readSavedPrinter = ReadSavedPrinter;
  sources.modelNameOf = ModelNameOf;
  sources.modelFromName = ModelFromName;
  sources.devicesPrinter = DevicesPrinter;
  return sources;
}

}  // namespace carepanel
