// The scan settings the device INI gives the scans the main program starts
// without a dialog: the device-started scan ([SCAN] "ScanDocType") and the
// scan to e-mail ([ScanToEmail]). Pure functions of the INI's text; a null
// document is a device without an INI.
#pragma once

#include "apps/homebase/scan/scan_to_viewer_params.h"
#include "apps/homebase/scan/ini_text.h"

namespace homebase {

// Fills what the document type sets; fields it does not name keep what the
// record held. A type the table does not list leaves the record.
void ApplyDocTypeSettings(const IniText* device_ini, ScanToViewerParams& params);

// The e-mail scan's settings; `colour_device` picks the image type's
// default (24 bits when the device scans in colour, else 8).
void ApplyEmailSettings(const IniText* device_ini, bool colour_device, ScanToViewerParams& params);

}  // namespace homebase
