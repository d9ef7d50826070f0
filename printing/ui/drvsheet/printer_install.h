// The steps of a printer's installation that the printer events take.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

// Chooses the model's capability file name ("QXL" code "05.QXC") and stores
// it as "QXCFileName" in the model's store section; *keyFound tells whether
// the model's install key exists. Nonzero when stored.
BOOL WriteQXCToCIS(const char16_t* printerName, std::int32_t* keyFound);
// TRUE when "Install Time" was written.
BOOL CreateUniquePrinterIdentifier(HANDLE printer, const char16_t* printerName);
// Gives the printer a valid stored devmode: TRUE on success.
BOOL CheckDevMode(const char16_t* printerName);
// Looks for the product's disc in the drives A to Z and starts its setup
// program there, with the drive as its working directory, without waiting.
// Always TRUE.
BOOL LaunchInstaller();
