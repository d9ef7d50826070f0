// lumdev.exe, the simulated device's program:
//   lumdev.exe serve            runs the root's device (the transports start it so)
//   lumdev.exe control WORD...  runs one scripting command and prints its answer
//   lumdev.exe stop             ends the device; it keeps its state
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/base/system_root.h"
#include "platform/device/sim/server.h"
#include "platform/device/sim/values.h"
#include "platform/device/sim_control.h"
#include "platform/device/sim_link.h"
#include "platform/device/sim_socket.h"

namespace {

using namespace lumaro::device;

volatile bool stop_requested = false;

void OnSignal(int) { stop_requested = true; }

// The device's output goes to its log below the root: it must not hold the
// pipes of whoever started it (a test runner waits for those to close).
void RedirectOutput(const std::string& folder) {
  int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    close(null);
  }
  int log = open((folder + "/sim.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (log >= 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(log);
  }
}

int Listen(const std::string& folder) {
  SocketAddress where(folder, "sim.sock");
  if (!where.ok()) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  unlink((folder + "/sim.sock").c_str());
  const sockaddr_un& addr = where.address();
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int Serve() {
  std::string root = lumaro::SystemRootDirectory();
  std::string folder = DeviceDirectory();
  struct stat st {};
  if (stat(root.c_str(), &st) != 0) return 1;
  mkdir(folder.c_str(), 0700);
  chmod(folder.c_str(), 0700);  // the device answers its own user only
  // One device per root: the lock lives as long as this process.
  int lock = open((folder + "/sim.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return 1;
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) return 0;  // another one serves the root
  RedirectOutput(folder);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGTERM, OnSignal);
  signal(SIGINT, OnSignal);
  signal(SIGHUP, OnSignal);
  int fd = Listen(folder);
  if (fd < 0) {
    std::perror("lumdev: cannot listen");
    return 1;
  }
  {
    sim::Server server(fd, folder);
    server.Run(stop_requested);
  }
  unlink((folder + "/sim.sock").c_str());
  close(fd);
  return 0;
}

int Control(int argc, char** argv) {
  std::string command;
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    bool plain = !word.empty() && word.find_first_of(" \t\"\\") == std::string::npos;
    command += (i > 2 ? " " : "") + (plain ? word : sim::Quoted(word));
  }
  ControlReply reply = SimControl(command);
  std::printf("%s\n", reply.text.c_str());
  return reply.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "serve" && argc == 2) return Serve();
  if (what == "control" && argc > 2) return Control(argc, argv);
  if (what == "stop" && argc == 2) {
    StopSimDevice();
    return 0;
  }
  std::fprintf(stderr, "usage: lumdev.exe serve | control WORD... | stop\n");
  return 64;
}
