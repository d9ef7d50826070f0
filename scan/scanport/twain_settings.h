// The per-application settings of a TWAIN session, kept in the product INI
// in the section "TWAIN.<ProductName>": read at MSG_OPENDS, the switches
// written back when they are missing.
#pragma once

#include <string>

#include "scan/scanport/twain_client_record.h"

namespace scanport {

// "TWAIN." and the application's product name as read within its 34 bytes,
// with "]" and line breaks written as "_", so that no name can close the
// section or start another.
std::string TwainSectionName(const TW_IDENTITY& application);

void ReadApplicationSettings(TwainClient& session, const char* product_ini);

}  // namespace scanport
