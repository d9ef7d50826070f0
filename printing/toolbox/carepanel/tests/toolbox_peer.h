// Runs the other process of the toolbox's tests (toolbox_peer.cpp) and reads
// its answer.
#pragma once

#include <string>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"

namespace carepanel_test {

// The first line the peer printed, "" when it printed nothing, "failed" when
// it did not end well.
inline std::string Peer(const std::vector<std::string>& args) {
  auto result = lumaro::test::ChildProcess(TOOLBOX_PEER, args).Wait(30000);
  if (!result || !result->exited || result->exit_code != 0) return "failed";
  return result->out.substr(0, result->out.find('\n'));
}

// A "job-status" answer that shows the job being deleted.
inline bool Deleting(const std::string& status) {
  return status != "failed" && status != "gone" && (std::stoul(status) & JOB_STATUS_DELETING) != 0;
}

}  // namespace carepanel_test
