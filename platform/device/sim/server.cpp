/*
 * Runs the device's single-threaded event loop. Each pass polls the listening socket and the
 * connections, hands complete frames to the device, lets it do its timed work through Tick, and
 * then removes dead connections. Answers come back through Reply and Notify, often while a frame
 * is still being handled, and are sent at once as far as the socket takes them. An error therefore
 * only marks a connection broken; CloseBroken alone erases it during the loop, so references held
 * further up the call chain stay valid.
 */
#include "platform/device/sim/server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/clock.h"

namespace lumaro::device::sim {
namespace {

// The longest poll: how soon a change of the root clock (its scale, a jump)
// reaches the device's deadlines.
constexpr int kLongestWaitMs = 20;
// A connection whose peer reads nothing while this much waits is dropped.
constexpr std::size_t kMaxPendingOut = 64u * 1024u * 1024u;
// Nobody connected for this long (real time): the device ends, keeping its state.
constexpr auto kIdleLimit = std::chrono::minutes(10);

bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

}  // namespace

// Start waits for the constructor's body because device_ is built before connections_, which any
// answer from the device looks up.
Server::Server(int listen_fd, const std::string& folder)
    : listen_fd_(listen_fd), folder_(folder), device_(*this, folder) {
  device_.Start();
}

// Accepts until none is waiting, so the listening socket must be non-blocking or this loop would
// hang. Ids count up and are not reused, so a late answer cannot reach a newer connection.
void Server::Accept() {
  for (;;) {
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (!SameUser(fd)) {
      close(fd);
      continue;
    }
    connections_[next_connection_++].fd = fd;
  }
}

void Server::ReadFrom(ConnId id, Connection& c) {
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      c.broken = true;
      break;
    }
    c.reader.Feed(std::span(buffer, static_cast<std::size_t>(n)));
  }
  // Handling a frame may send an answer and find the peer gone, so broken is tested again before
  // each frame.
  Frame frame;
  while (!c.broken && c.reader.Next(frame)) device_.Handle(id, frame);
  if (c.reader.broken()) c.broken = true;
}

void Server::Queue(ConnId id, Bytes bytes) {
  auto it = connections_.find(id);
  // Answers for a connection that is gone or broken are dropped silently.
  if (it == connections_.end() || it->second.broken) return;
  Connection& c = it->second;
  c.out.insert(c.out.end(), bytes.begin(), bytes.end());
  Flush(c);
}

void Server::Reply(ConnId conn, std::uint32_t id, Bytes payload) {
  Queue(conn, EncodeFrame({Op::kReply, id, std::move(payload)}));
}

void Server::Notify(ConnId conn, const NotifyFrame& notify) { Queue(conn, EncodeNotify(notify)); }

void Server::Flush(Connection& c) {
  std::size_t done = 0;
  while (done < c.out.size()) {
    // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE.
    ssize_t n = send(c.fd, c.out.data() + done, c.out.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      c.broken = true;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  c.out.erase(c.out.begin(), c.out.begin() + static_cast<std::ptrdiff_t>(done));
  if (c.out.size() > kMaxPendingOut) c.broken = true;
}

void Server::CloseBroken() {
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (!it->second.broken) {
      ++it;
      continue;
    }
    close(it->second.fd);
    // The id is copied before the erase frees it. Drop comes last, so anything the device still
    // sends to this id finds no connection.
    ConnId id = it->first;
    it = connections_.erase(it);
    device_.Drop(id);
  }
}

int Server::PollTimeoutMs() const {
  auto due = device_.NextDue();
  if (!due) return kLongestWaitMs;
  std::uint64_t now = RootClockMilliseconds();
  if (*due <= now) return 0;
  // Rounded up: 0.4 ms left becomes 1, where 0 would make the loop spin until the deadline.
  auto real = std::chrono::ceil<std::chrono::milliseconds>(RealDurationOf(*due - now)).count();
  return static_cast<int>(std::clamp<long long>(real, 0, kLongestWaitMs));
}

void Server::Run(volatile bool& stop) {
  std::string root = SystemRootDirectory();
  auto last_seen = std::chrono::steady_clock::now();
  auto last_check = last_seen;
  while (!stop && !device_.quitting()) {
    std::vector<pollfd> fds{{listen_fd_, POLLIN, 0}};
    // ids[i] belongs to fds[i + 1], since entry 0 is the listening socket. Connections accepted in
    // this pass wait for the next poll.
    std::vector<ConnId> ids;
    for (auto& [id, c] : connections_) {
      // POLLOUT is asked for only with output waiting; an idle socket is nearly always writable
      // and would end every poll at once.
      fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
      ids.push_back(id);
    }
    poll(fds.data(), fds.size(), PollTimeoutMs());
    if (fds[0].revents & POLLIN) Accept();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      auto it = connections_.find(ids[i]);
      if (it == connections_.end()) continue;
      if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) ReadFrom(ids[i], it->second);
      if (fds[i + 1].revents & POLLOUT) Flush(it->second);
    }
    device_.Tick();
    CloseBroken();

    auto now = std::chrono::steady_clock::now();
    if (!connections_.empty()) last_seen = now;
    if (now - last_seen > kIdleLimit) break;
    if (now - last_check > std::chrono::seconds(1)) {
      last_check = now;
      struct stat st {};
      if (stat(root.c_str(), &st) != 0) break;  // the root was removed: nobody can reach this device again
    }
  }
  device_.SaveState();
  // One last attempt without waiting; what the sockets do not take now is lost.
  for (auto& [id, c] : connections_) {
    Flush(c);
    close(c.fd);
  }
  connections_.clear();
}

}  // namespace lumaro::device::sim
