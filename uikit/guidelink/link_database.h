// Where the links live: the product INI (the registry environment value
// "ProdIniFile"), its link database ([NEBRO] "Database"), and a link's
// record (section "Links", key = the link ID in decimal).
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"
#include "uikit/guidelink/link_fields.h"

namespace guidelink {

// The error codes, each shown with its text (string code + 3) filled with
// one value.
enum LinkError : int {
  kErrorLinkID = 0,
  kErrorProductIni = 1,
  kErrorDatabase = 2,
  kErrorRecord = 3,
  kErrorTypeLength = 4,
  kErrorHelp = 5,
  kErrorLibrary = 6,
  kErrorHelpDirectory = 7,
  kErrorRun = 8,
  kErrorRunWhenThere = 9,  // "WX" and "WB"
  kErrorShell = 10,
  kErrorType = 11,
};

struct LinkFailure {
  int code = 0;
  std::string fill;
};

struct LinkRecord {
  std::string product_ini;
  std::string database;
  std::string text;
  // Field `number` with the link service's macros.
  LinkField Field(int number) const;
};

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The product INI and the link database for the device; false with what
// is missing.
bool FindLinkDatabase(DWORD device_id, LinkRecord* out, LinkFailure* failure);
// The whole chain down to a record whose type field has two letters.
bool ReadLinkRecord(DWORD link_id, DWORD device_id, LinkRecord* out, LinkFailure* failure);
// The keys of the database's "Links", in file order.
std::vector<std::string> LinkKeys(const std::string& database);

}  // namespace guidelink
