// The system's texts for its error codes, as an English Windows words them.
#include "platform/kernel/format_message.h"

#include <cstring>
#include <string>

#include "platform/kernel/error.h"

namespace {

// One code with its text. The text is kept without a line ending, which FormatMessageA adds, and
// points to a literal, so a pointer taken from the table stays valid for the life of the process.
struct SystemText {
  DWORD code;
  const char* text;
};

// Sorted by code.
constexpr SystemText kSystemTexts[] = {
    {0, "The operation completed successfully."},
    {1, "Incorrect function."},
    {2, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {4, "The system cannot open the file."},
    {5, "Access is denied."},
    {6, "The handle is invalid."},
    {8, "Not enough storage is available to process this command."},
    {11, "An attempt was made to load a program with an incorrect format."},
    {14, "Not enough storage is available to complete this operation."},
    {18, "There are no more files."},
    {21, "The device is not ready."},
    {24, "The program issued a command but the command length is incorrect."},
    {29, "The system cannot write to the specified device."},
    {31, "A device attached to the system is not functioning."},
    {32, "The process cannot access the file because it is being used by another process."},
    {38, "Reached the end of the file."},
    {63, "Your file waiting to be printed was deleted."},
    {80, "The file exists."},
    {87, "The parameter is incorrect."},
    {119, "The system does not support the command requested."},
    {122, "The data area passed to a system call is too small."},
    {123, "The filename, directory name, or volume label syntax is incorrect."},
    {124, "The system call level is not correct."},
    {126, "The specified module could not be found."},
    {127, "The specified procedure could not be found."},
    {145, "The directory is not empty."},
    {183, "Cannot create a file when that file already exists."},
    {206, "The filename or extension is too long."},
    {234, "More data is available."},
    {259, "No more data is available."},
    {288, "Attempt to release mutex not owned by caller."},
    {487, "Attempt to access invalid address."},
    {1010, "The configuration registry key is invalid."},
    {1011, "The configuration registry key could not be opened."},
    {1012, "The configuration registry key could not be read."},
    {1013, "The configuration registry key could not be written."},
    {1018, "Illegal operation attempted on a registry key that has been marked for deletion."},
    {1055, "The service database is locked."},
    {1060, "The specified service does not exist as an installed service."},
    {1061, "The service cannot accept control messages at this time."},
    {1062, "The service has not been started."},
    {1072, "The specified service has been marked for deletion."},
    {1073, "The specified service already exists."},
    {1159, "The message can be used only with synchronous operations."},
    {1313, "A specified privilege does not exist."},
    {1400, "Invalid window handle."},
    {1407, "Cannot find window class."},
    {1410, "Class already exists."},
    {1411, "Class does not exist."},
    {1460, "This operation returned because the timeout period expired."},
    {1797, "The printer driver is unknown."},
    {1801, "The printer name is invalid."},
    {1802, "The printer already exists."},
    {1804, "The specified datatype is invalid."},
    {1812, "The specified image file did not contain a resource section."},
    {1813, "The specified resource type cannot be found in the image file."},
    {1814, "The specified resource name cannot be found in the image file."},
    {1815, "The specified resource language ID cannot be found in the image file."},
    {1816, "Not enough quota is available to process this command."},
    {3000, "The specified print monitor is unknown."},
    {3001, "The specified printer driver is currently in use."},
    {3003, "No StartDocPrinter call was issued."},
    {3006, "The specified print monitor has already been installed."},
};

// Scans from the front and stops at the first match, so the lookup does not depend on the order of
// the table, but a second entry for the same code would never be reached. Code 0 has a text like
// the others; nullptr alone means that a code has none.
const char* TextOf(DWORD code) {
  for (const SystemText& t : kSystemTexts)
    if (t.code == code) return t.text;
  return nullptr;
}

// Neutral (0), the neutral default (1024), the user's and the system's
// default (2048, 1024 of sublanguage 2) and U.S. English.
bool KnownLanguage(DWORD language) {
  // The whole value is compared, not just its primary language: 0x0409 is sublanguage 1 of
  // language 9 and passes, while 0x0809, sublanguage 2 of the same language, does not. The
  // accepted values all lead to the same English text.
  return language == 0 || language == 0x0400 || language == 0x0800 || language == 0x0409;
}

// Sets the error and yields the 0 that callers return in the same statement. That 0 cannot be
// mistaken for a length, since a successful message holds at least its "\r\n".
DWORD Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

// The checks run in a fixed order: flags and buffer, language, code, then room. The buffer is
// written only after the last of them, so a failed call leaves its contents as they were. The
// source and the argument list are not used.
DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD id, DWORD language, LPSTR buffer, DWORD size, va_list*) {
  // Flags outside this test pass without effect, so FORMAT_MESSAGE_IGNORE_INSERTS and a width in
  // the low byte change nothing: 0x1200 is accepted, 0x1100 is refused for its allocate bit.
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) ||
      (flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER)) ||
      !buffer)
    return Fail(ERROR_INVALID_PARAMETER);
  // Tested before the code is looked up, so an unknown code in an unknown language reports the
  // language.
  if (!KnownLanguage(language)) return Fail(ERROR_RESOURCE_LANG_NOT_FOUND);
  const char* text = TextOf(id);
  if (!text) return Fail(ERROR_MR_MID_NOT_FOUND);
  const std::string message = std::string(text) + "\r\n";
  // The terminator needs room too, though it is not in the returned length. Code 5 has 17
  // characters, 19 with the line ending: a size of 20 succeeds and returns 19, a size of 19 fails
  // with nothing copied.
  const std::size_t bytes = message.size() + 1;
  if (size < bytes) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, message.c_str(), bytes);
  return static_cast<DWORD>(message.size());
}
