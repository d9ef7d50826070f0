// Records kept one a line in files below the root, appended by any process:
// fields joined by tabs, with tab, line feed, carriage return and backslash
// written as \t, \n, \r and \\ so a record stays one line (internal to
// platform).
#pragma once

#include <string>
#include <vector>

namespace lumaro {

std::string EscapeRecordField(const std::string& text);
std::string UnescapeRecordField(const std::string& text);

// Appends one record under an exclusive lock, in one write, so records of
// several processes never interleave. False when the file cannot be written.
bool AppendRecordLine(const std::string& host_path, const std::vector<std::string>& fields);
// Every whole record of the file, oldest first (a record still being written
// is left out); nothing when the file is missing.
std::vector<std::vector<std::string>> ReadRecordLines(const std::string& host_path);

}  // namespace lumaro
