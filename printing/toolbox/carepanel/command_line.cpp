// The toolbox's command line.
#include "printing/toolbox/carepanel/command_line.h"

#include "printing/common/cs_strings.h"

namespace carepanel {
namespace {

constexpr std::size_t kNumberMax = 32;

// The quoted value after the option: the character after the option letter is
// skipped as the opening quote, and the value runs to the next quote or the end.
std::u16string QuotedValue(const std::u16string& line, std::size_t option) {
  std::size_t start = option + 3;
  if (start > line.size()) return {};
  std::size_t end = line.find(u'"', start);
  std::u16string value = line.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
  if (value.size() > kOptionValueMax) value.resize(kOptionValueMax);
  return value;
}

// The number after the option, to the next blank; no digits read as 0.
std::int32_t NumberValue(const std::u16string& line, std::size_t option) {
  std::size_t start = option + 2;
  std::size_t end = line.find(u' ', start);
  std::u16string text = line.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
  if (text.size() > kNumberMax) text.resize(kNumberMax);
  return CSiTexttoint(text.c_str());
}

std::u16string UpperCase(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

}  // namespace

bool IsKillAll(const std::u16string& line) { return line == u"KillAll"; }

ToolboxCommandLine ParseOptions(const std::u16string& line) {
  ToolboxCommandLine options;
  if (line.empty()) return options;
  if (std::size_t at = line.find(u"-p"); at != std::u16string::npos) {
    std::u16string value = QuotedValue(line, at);
    // A UNC name keeps its case; an LPT port loses everything from its colon.
    if (value.rfind(u"\\\\", 0) != 0) {
      value = UpperCase(value);
      if (value.find(u"LPT") != std::u16string::npos) value = value.substr(0, value.find(u':'));
    }
    options.printer = value;
  }
  options.visible = line.find(u"-v") != std::u16string::npos;
  if (std::size_t at = line.find(u"-f"); at != std::u16string::npos) options.printerName = QuotedValue(line, at);
  if (std::size_t at = line.find(u"-n"); at != std::u16string::npos) options.model = NumberValue(line, at);
  if (std::size_t at = line.find(u"-j"); at != std::u16string::npos) options.job = NumberValue(line, at);
  if (std::size_t at = line.find(u"-s"); at != std::u16string::npos) options.startMode = NumberValue(line, at);
  if (options.startMode == kStartNone && !options.printer.empty()) options.startMode = kStartJobStatus;
  return options;
}

std::int32_t DeriveModel(std::int32_t model, const ModelSources& sources) {
  if (model >= 0 && model <= 38) return model;
  std::u16string saved;
  if (sources.readSavedPrinter == nullptr || !sources.readSavedPrinter(&saved)) return 37;
  std::size_t comma = saved.find(u',');
  std::u16string name = saved.substr(0, comma);
  std::u16string port = comma == std::u16string::npos ? std::u16string() : saved.substr(comma + 1);
  std::u16string printer = name;
  if (name.empty() && port.empty()) printer = sources.devicesPrinter != nullptr ? sources.devicesPrinter() : u"";
  if (printer.empty() || sources.modelNameOf == nullptr || sources.modelFromName == nullptr) return 254;
  return static_cast<std::int32_t>(sources.modelFromName(sources.modelNameOf(printer)));
}

}  // namespace carepanel
