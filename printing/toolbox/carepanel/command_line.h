// The toolbox's command line: options found by plain search of the whole
// line, and the model derived when the line names none.
#pragma once

#include <cstdint>
#include <string>

namespace carepanel {

// Start modes (-s, and wParam of 1040).
enum StartMode : std::int32_t {
  kStartNone = -1,
  kStartTestPage = 1,
  kStartAlign = 50,
  kStartClean = 51,
  kStartCableTest = 52,
  kStartAutoAlign = 53,
  kStartAutoAlign2 = 54,
  kStartStatusPage = 201,
  kStartModelAction5 = 202,
  kStartModelAction4 = 203,
  kStartJobStatus = 255,
};

inline constexpr std::size_t kOptionValueMax = 257;  // units of a -p or -f value

struct ToolboxCommandLine {
  std::u16string printer;      // -p: a port in job status mode, else a printer (name or port)
  std::u16string printerName;  // -f
  std::int32_t startMode = kStartNone;
  std::int32_t model = -1;
  std::int32_t job = 0;
  bool visible = false;        // -v
};

// Exactly "KillAll": a trailing blank makes it an ordinary line of options.
bool IsKillAll(const std::u16string& line);

// Applies the options of `line` (nothing for an empty line); a -p value
// without -s makes the start mode job status.
ToolboxCommandLine ParseOptions(const std::u16string& line);

// How the model is found when the line gives none: "curprinter" ("name,port")
// read or not, the model name of a printer, and the [devices] search.
struct ModelSources {
  bool (*readSavedPrinter)(std::u16string* saved) = nullptr;
  std::u16string (*modelNameOf)(const std::u16string& printer) = nullptr;
  std::uint32_t (*modelFromName)(const std::u16string& modelName) = nullptr;
  std::u16string (*devicesPrinter)() = nullptr;  // the first "inkdrv," printer of [devices], or empty
};

// Keeps a model of 0 to 38 as it is; otherwise derives it (254 when nothing
// matches). The parse succeeds only for 1 to 38.
std::int32_t DeriveModel(std::int32_t model, const ModelSources& sources);
inline bool ModelAccepted(std::int32_t model) { return model >= 1 && model <= 38; }

// The sources of a running toolbox: the product store, the spooler, jobres.
ModelSources SystemModelSources();

}  // namespace carepanel
