// The fax preview: the viewer started on the job's pages, closing it
// finishes the schedule (QXFCFaxPreviewDone).
#include <cstdio>

#include "devgate/devgate_utils.h"
#include "fax/control/faxflow/faxflow_module.h"
#include "fax/control/faxflow/resource_ids.h"
#include "fax/control/faxflow/schedule/fax_job.h"

namespace faxflow {

LONG LaunchPreview(const FaxJob& job) {
  if (CountPageFiles(job.path.c_str(), 0) <= 0) return -1;
  char title[128] = {};
  LoadString(FaxflowInstance(), kStrPreviewTitle, title, sizeof title);
  char options[32];
  std::snprintf(options, sizeof options, "-v %ld -r -t", static_cast<long>(job.number));
  std::string arguments = "\"" + job.path + "\" " + options + " \"" + title + "\" ";
  UINT r = WinExecByKey("docscope", arguments.c_str(), SW_SHOW);
  return r > 31 ? 0 : -1;
}

}  // namespace faxflow
