// The image tuning of a scan from the product INI, section by section.
#pragma once

#include <string>
#include <vector>

#include "devgate/devgate.h"

namespace devgate {

// The tuning sections a scan reads, in order: " Default", " %d bit", with a
// crop option " MixedCrop" or " PhotoCrop" after that, then the document
// type's word; each name begins with "Image Scan Parms:".
std::vector<std::string> ImageTuningSections(WORD bits, DWORD crop, DWORD doc_type);

// Up to `slots` numbers separated by blanks or commas; extra numbers are
// ignored, missing ones are absent from the answer.
std::vector<long> ParseTuningNumbers(const std::string& text, std::size_t slots);

// Sets objects 162, 163, 153, 165 and 166 from the keys found, in that
// order, while no error occurred; the first error.
VdiError ApplyImageTuning(DWORD registration, const std::string& product_ini, WORD bits, DWORD crop,
                          DWORD doc_type);

}  // namespace devgate
