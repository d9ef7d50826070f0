#include "platform/device/sim_link.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include "platform/base/system_root.h"
#include "platform/device/sim_socket.h"
#include "platform/windows.h"

namespace lumaro::device {

// One connection to one root's device; the receiver thread and every caller
// waiting on it hold it, and its descriptor closes with the last of them.
class Connection {
 public:
  Connection(int fd, std::string root) : fd_(fd), root_(std::move(root)) {}
  ~Connection() { close(fd_); }

  const std::string& root() const { return root_; }

  std::uint32_t NextId() {
    std::uint32_t id;
    do id = next_id_.fetch_add(1); while (id == 0);
    return id;
  }

  bool Send(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> guard(write_mutex_);
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        closed_by_peer_ = true;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  // A send failed: the device closed its end, though the receiver thread may
  // not have read the end yet (replies still buffered stay theirs).
  bool closed_by_peer() const { return closed_by_peer_; }

  void Expect(std::uint32_t id) {
    std::lock_guard<std::mutex> guard(mutex_);
    waiting_.insert(id);
  }

  Reply Await(std::uint32_t id, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_until(lock, deadline, [&] { return replies_.count(id) > 0 || dead_; });
    Reply reply;
    auto it = replies_.find(id);
    if (it != replies_.end()) {
      reply.answered = true;
      reply.payload = std::move(it->second);
      replies_.erase(it);
    }
    waiting_.erase(id);
    return reply;
  }

  // The receiver thread's side.
  void Answer(std::uint32_t id, std::vector<std::uint8_t> payload) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!waiting_.count(id)) return;  // its caller gave up waiting
    replies_[id] = std::move(payload);
    cv_.notify_all();
  }
  // Marks the connection dead; true when the device went away (rather than
  // the process leaving the root).
  bool End() {
    std::lock_guard<std::mutex> guard(mutex_);
    dead_ = true;
    cv_.notify_all();
    return !left_;
  }
  bool dead() {
    std::lock_guard<std::mutex> guard(mutex_);
    return dead_;
  }
  // The process moved to another root: end quietly.
  void Leave() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      left_ = true;
    }
    shutdown(fd_, SHUT_RDWR);
  }

  int fd() const { return fd_; }

 private:
  const int fd_;
  const std::string root_;
  std::atomic<std::uint32_t> next_id_{1};
  std::atomic<bool> closed_by_peer_{false};
  std::mutex write_mutex_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::set<std::uint32_t> waiting_;
  std::map<std::uint32_t, std::vector<std::uint8_t>> replies_;
  bool dead_ = false;
  bool left_ = false;
};

namespace {

// A device that stopped answering (stopped, or swamped) is given up after
// its own limit and this much real time more.
constexpr auto kRealMargin = std::chrono::seconds(5);
// How long a started device may take to listen, in real time.
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr DWORD kStartMutexWait = 60000;

void Receive(std::shared_ptr<Connection> connection, Link::NotifyHook on_notify, Link::LossHook on_loss) {
  FrameReader reader;
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (;;) {
    ssize_t n = read(connection->fd(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    reader.Feed(std::span(buffer.data(), static_cast<std::size_t>(n)));
    Frame frame;
    while (reader.Next(frame)) {
      if (frame.op == Op::kReply) {
        connection->Answer(frame.id, std::move(frame.payload));
      } else if (frame.op == Op::kNotify) {
        NotifyFrame notify;
        if (!DecodeNotify(frame.payload, notify)) continue;
        PostMessage(HWND::FromValue(notify.window), notify.message, 0, static_cast<LPARAM>(notify.lparam));
        if (on_notify) on_notify(notify);
      }
    }
    if (reader.broken()) break;
  }
  if (connection->End() && on_loss) on_loss();
}

// Starts the device and connects to it. A device that ends at once without
// a failure found the root's lock held: by one that is just starting (it
// listens soon) or by one that stopped listening and is still leaving (it
// holds the lock until it exits), so the start is tried again until the
// limit.
int StartAndConnect() {
  mkdir(DeviceDirectory().c_str(), 0700);
  auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  for (;;) {
    char command[] = "lumdev.exe serve";
    PROCESS_INFORMATION info{};
    if (!CreateProcess(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info)) return -1;
    int fd = -1;
    bool ended = false;
    while ((fd = ConnectToDevice()) < 0 && std::chrono::steady_clock::now() < deadline) {
      if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) {
        ended = true;
        fd = ConnectToDevice();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    DWORD code = 1;
    if (ended && !GetExitCodeProcess(info.hProcess, &code)) code = 1;
    CloseHandle(info.hProcess);
    if (fd >= 0 || !ended || code != 0 || std::chrono::steady_clock::now() >= deadline) return fd;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int ConnectOrStart() {
  int fd = ConnectToDevice();
  if (fd >= 0) return fd;
  HANDLE mutex = CreateMutex(nullptr, FALSE, "lumdev.start");
  DWORD waited = mutex ? WaitForSingleObject(mutex, kStartMutexWait) : WAIT_FAILED;
  fd = ConnectToDevice();
  if (fd < 0) fd = StartAndConnect();
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) ReleaseMutex(mutex);
  if (mutex) CloseHandle(mutex);
  return fd;
}

}  // namespace

std::string DeviceDirectory() { return SystemRootDirectory() + "/device"; }
std::string DeviceSocketPath() { return DeviceDirectory() + "/sim.sock"; }

std::shared_ptr<Connection> Link::Current() {
  std::lock_guard<std::mutex> guard(mutex_);
  std::string root = SystemRootDirectory();
  if (connection_ && connection_->root() == root && !connection_->dead() && !connection_->closed_by_peer())
    return connection_;
  if (connection_ && connection_->root() != root) connection_->Leave();
  connection_.reset();
  int fd = ConnectOrStart();
  if (fd < 0) return nullptr;
  auto connection = std::make_shared<Connection>(fd, root);
  try {
    std::thread(Receive, connection, on_notify_, on_loss_).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  connection_ = connection;
  return connection;
}

Reply Link::Call(Op op, std::vector<std::uint8_t> payload, std::uint32_t limit_ms) {
  // A device that ended (stopped, or gone idle) may have closed the
  // connection before its receiver thread saw the end: a request the closed
  // socket refused never reached it, so it goes once more, to a device
  // started again. The limit counts from the request's sending.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::shared_ptr<Connection> connection = Current();
    if (!connection) return {};
    std::uint32_t id = connection->NextId();
    connection->Expect(id);
    auto deadline = std::chrono::steady_clock::now() + RealDurationOf(limit_ms) + kRealMargin;
    if (connection->Send(EncodeFrame({op, id, payload}))) return connection->Await(id, deadline);
    connection->Await(id, {});
  }
  return {};
}

}  // namespace lumaro::device
