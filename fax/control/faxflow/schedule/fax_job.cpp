/*
 * Finds a job's directory again from its number, and clears away the directory and the saved state
 * beside it. Both clearing functions do nothing for a job without a path, whose state path would
 * be a bare ".LMS".
 */
#include "fax/control/faxflow/schedule/fax_job.h"

#include <cstdio>

#include "devgate/devgate_utils.h"
#include "fax/control/faxflow/schedule/job_directory.h"

namespace faxflow {

bool FindJob(DWORD number, FaxJob& job) {
  if (number == 0 || number > 9'999'999) return false;
  std::string dir = FaxImageDirectory();
  if (dir.empty()) return false;
  char name[16];
  // Number 42 gives "S0000042"; the upper limit above keeps it to seven digits.
  std::snprintf(name, sizeof name, "S%07lu", static_cast<unsigned long>(number));
  std::string path = dir + name;
  DWORD a = GetFileAttributes(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return false;
  job.number = static_cast<int>(number);
  job.path = path;
  return true;
}

void DiscardJob(const FaxJob& job) {
  if (job.path.empty()) return;
  DeletePageDir(job.path.c_str());
  DeleteFile(job.StatePath().c_str());
}

void DropUnstartedJob(const FaxJob& job) {
  if (job.path.empty()) return;
  DeleteFile(job.StatePath().c_str());
  RemoveDirectory(job.path.c_str());  // only while it is empty
}

}  // namespace faxflow
