// The job directories below the fax image directory that log entries name.
#pragma once

#include <string>

namespace faxflow {

// Deletes, with all its files, the page directory an image record names:
// the record carries the recipient's dot and number ("S0000001.1" for the
// directory "S0000001"). A name that is not one plain component deletes
// nothing; such names come from queue records any fax client may submit.
void DeleteJobDirectory(const std::string& image_name);

}  // namespace faxflow
