// The sections of "linkexec.INI": one per printer model, and "Defaults".
#pragma once

#include <cstdint>

inline constexpr const char* kDefaultsSection = "Defaults";
inline constexpr const char* kPrinterSectionKey = "PrinterSection";
inline constexpr const char* kDefaultPrinterSection = "HeronSmartLinks";

// The section of a model number, or null for a model without one.
const char* SectionOfModel(std::int32_t model);
