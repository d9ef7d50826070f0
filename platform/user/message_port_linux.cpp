// The socket side of cross-process messages. Frames on a connection:
//   u32 length of the rest, u8 kind, u8 flags, u16 0, u64 request id,
//   u32 window, u32 message, u64 wParam, u64 lParam, u64 result, data bytes.
// The connecting process writes posts and sends; the listening process answers
// each post with an acknowledgement and each send with its reply, on the same
// connection. An acknowledgement with the ok flag says the post was queued;
// one without it carries in its result field why it was refused: 1816
// (ERROR_NOT_ENOUGH_QUOTA) for a full queue, anything else for a window that
// is gone or being destroyed. A reply with the data flag carries bytes back
// (the answer to one of the platform's own queries).
//
// Only processes of the same user meet: the port directory is private to
// its user, and each end of a connection checks the other's credentials
// (a connection from another user is closed unread; a listener of another
// user is not written to).
//
// A connection object owns its descriptor and closes it with its last holder:
// a send still queued for a window holds the connection it came on, so its
// late answer is refused by a dead connection instead of landing on a
// descriptor number that another connection has taken since.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/local_window.h"
#include "platform/user/message_port.h"

namespace lumaro::user {
namespace {

enum FrameKind : std::uint8_t { kPost = 1, kSend = 2, kAck = 3, kReply = 4 };
constexpr std::uint8_t kFlagOk = 1;
constexpr std::uint8_t kFlagData = 2;
constexpr std::size_t kFrameHeader = 44;                  // after the length field
constexpr std::uint32_t kMaxFrame = 64u * 1024u * 1024u;  // a larger length is a broken peer

struct Frame {
  std::uint8_t kind = 0;
  std::uint8_t flags = 0;
  std::uint64_t id = 0;
  std::uint32_t hwnd = 0;
  std::uint32_t msg = 0;
  std::uint64_t wparam = 0;
  std::uint64_t lparam = 0;
  std::uint64_t result = 0;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> Encode(const Frame& f) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  w.LE32(static_cast<std::uint32_t>(kFrameHeader + f.data.size()));
  w.U8(f.kind);
  w.U8(f.flags);
  w.LE16(0);
  w.LE64(f.id);
  w.LE32(f.hwnd);
  w.LE32(f.msg);
  w.LE64(f.wparam);
  w.LE64(f.lparam);
  w.LE64(f.result);
  w.Bytes(f.data);
  return out;
}

bool ReadExact(int fd, void* buf, std::size_t n) {
  auto* p = static_cast<std::uint8_t*>(buf);
  while (n > 0) {
    ssize_t got = read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool ReadFrame(int fd, Frame& f) {
  std::uint8_t len_bytes[4];
  if (!ReadExact(fd, len_bytes, 4)) return false;
  std::uint32_t len = LoadLE32(len_bytes);
  if (len < kFrameHeader || len > kMaxFrame) return false;
  std::vector<std::uint8_t> body(len);
  if (!ReadExact(fd, body.data(), len)) return false;
  ByteReader r(body);
  f.kind = r.U8();
  f.flags = r.U8();
  r.LE16();
  f.id = r.LE64();
  f.hwnd = r.LE32();
  f.msg = r.LE32();
  f.wparam = r.LE64();
  f.lparam = r.LE64();
  f.result = r.LE64();
  auto rest = r.Bytes(r.remaining());
  f.data.assign(rest.begin(), rest.end());
  return r.ok();
}

// One connection and what waits on it.
class Connection {
 public:
  explicit Connection(int fd) : fd_(fd) {}
  ~Connection() { close(fd_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd() const { return fd_; }

  // Writes a whole frame; false once the connection is dead or broken. With
  // `wait_for_room` false, a socket that cannot take the frame now (the peer
  // is not reading) refuses it whole instead of waiting for the peer, and
  // sets `*no_room` when given.
  bool Write(const Frame& f, bool wait_for_room = true, bool* no_room = nullptr) {
    auto bytes = Encode(f);
    std::lock_guard<std::mutex> lock(write_mu_);
    if (dead_) return false;
    std::size_t off = 0;
    while (off < bytes.size()) {
      bool dont_wait = off == 0 && !wait_for_room;
      ssize_t n = send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL | (dont_wait ? MSG_DONTWAIT : 0));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && dont_wait && (errno == EAGAIN || errno == EWOULDBLOCK) && no_room) *no_room = true;
      if (n <= 0) return false;
      off += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Registers a wait for the answer to request `id`; false when the peer is gone.
  bool Expect(std::uint64_t id, std::shared_ptr<ReplySlot> slot) {
    std::lock_guard<std::mutex> lock(mu_);
    if (dead_) return false;
    pending_[id] = std::move(slot);
    return true;
  }
  void Forget(std::uint64_t id) {
    std::lock_guard<std::mutex> lock(mu_);
    pending_.erase(id);
  }
  void Answer(std::uint64_t id, bool ok, LRESULT result, std::vector<std::uint8_t> data) {
    std::shared_ptr<ReplySlot> slot;
    {
      std::lock_guard<std::mutex> lock(mu_);
      auto it = pending_.find(id);
      if (it == pending_.end()) return;  // the sender stopped waiting
      slot = std::move(it->second);
      pending_.erase(it);
    }
    slot->Complete(ok, result, std::move(data));
  }
  // The peer ended or broke the protocol: nothing more is written, and every
  // wait on it fails at once. The descriptor stays ours until the last holder
  // lets go.
  void Fail() {
    std::unordered_map<std::uint64_t, std::shared_ptr<ReplySlot>> waiting;
    {
      std::lock_guard<std::mutex> lock(mu_);
      dead_ = true;
      waiting.swap(pending_);
    }
    shutdown(fd_, SHUT_RDWR);
    for (auto& [id, slot] : waiting) slot->Complete(false, 0);
  }

 private:
  const int fd_;
  std::mutex write_mu_;
  std::mutex mu_;
  std::atomic<bool> dead_{false};
  std::unordered_map<std::uint64_t, std::shared_ptr<ReplySlot>> pending_;
};

struct PortState {
  std::mutex mu;
  std::string listening_root;
  std::atomic<std::size_t> served{0};  // incoming connections being read
  std::map<std::string, std::shared_ptr<Connection>> outgoing;  // by peer port name
  std::atomic<std::uint64_t> next_id{1};
};

PortState& State() {
  static auto* s = new PortState;  // never destroyed: receiver threads outlive main
  return *s;
}

// How a post waits for its acknowledgement: in slices, looking at the peer
// between them, and never longer than the bound.
constexpr auto kAckSlice = std::chrono::milliseconds(10);
constexpr auto kHandOverBound = std::chrono::seconds(5);

// True when the process is stopped (a signal or a debugger holds it).
bool ProcessStopped(pid_t pid) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[512];
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return false;
  text[n] = '\0';
  // "pid (name) state ...": the name may hold anything, so the state follows
  // the last parenthesis.
  const char* end = std::strrchr(text, ')');
  return end && end[1] == ' ' && (end[2] == 'T' || end[2] == 't');
}

std::string PortDirectory(const std::string& root) { return root + "/user/ports"; }

// The port directory, made private to this user: false when it cannot be,
// or when it is another user's or not a directory of its own.
bool MakePrivatePortDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  return (st.st_mode & 0777) == 0700 || chmod(dir.c_str(), 0700) == 0;
}

// Whether the process at the other end of a connected socket runs as this
// process's user.
bool PeerIsSameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == geteuid();
}

std::string PortName(pid_t pid, std::uint64_t start) {
  return std::to_string(pid) + "-" + std::to_string(start);
}

// Fills a socket address for dir/name; a path too long for sun_path is reached
// through a descriptor of its directory, which *dir_fd then holds.
bool SocketAddress(const std::string& dir, const std::string& name, sockaddr_un& addr, int& dir_fd) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  dir_fd = -1;
  std::string path = dir + "/" + name;
  if (path.size() >= sizeof addr.sun_path) {
    dir_fd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) return false;
    path = "/proc/self/fd/" + std::to_string(dir_fd) + "/" + name;
    if (path.size() >= sizeof addr.sun_path) {
      close(dir_fd);
      dir_fd = -1;
      return false;
    }
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Starts `body` on a thread of its own; false when no thread can be made
// (the caller then drops what the thread would have served).
template <class F>
bool StartThread(F body) {
  try {
    std::thread(std::move(body)).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// A post from another process into this one's queue. A drop block's bytes
// become a block of this process, the receiver's to free (DragFinish); a
// refused post frees it here.
PostOutcome PostIncoming(HWND hwnd, const Frame& f) {
  WPARAM wparam = static_cast<WPARAM>(f.wparam);
  HGLOBAL block;
  if (f.msg == kDropFilesMessage && (f.flags & kFlagData) != 0) {
    block = GlobalAlloc(GMEM_MOVEABLE, f.data.size());
    if (void* p = GlobalLock(block)) {
      if (!f.data.empty()) std::memcpy(p, f.data.data(), f.data.size());
      GlobalUnlock(block);
    }
    wparam = static_cast<WPARAM>(block.Value());
  }
  PostOutcome outcome = PostToLocalWindow(hwnd, f.msg, wparam, static_cast<LPARAM>(f.lparam));
  if (block && outcome != PostOutcome::kQueued) GlobalFree(block);
  return outcome;
}

void ServeIncoming(std::shared_ptr<Connection> conn) {
  Frame f;
  while (ReadFrame(conn->fd(), f)) {
    HWND hwnd = HWND::FromValue(f.hwnd);
    auto window = FindLocalWindow(hwnd);
    if (f.kind == kPost) {
      PostOutcome outcome = PostIncoming(hwnd, f);
      Frame ack;
      ack.kind = kAck;
      ack.id = f.id;
      ack.flags = outcome == PostOutcome::kQueued ? kFlagOk : 0;
      ack.result = PostError(outcome);
      if (!conn->Write(ack)) break;
    } else if (f.kind == kSend) {
      std::uint64_t id = f.id;
      auto reply_with = [conn, id](bool ok, LRESULT result, std::vector<std::uint8_t> data) {
        Frame r;
        r.kind = kReply;
        r.id = id;
        r.flags = static_cast<std::uint8_t>((ok ? kFlagOk : 0) | (data.empty() ? 0 : kFlagData));
        r.result = static_cast<std::uint64_t>(result);
        r.data = std::move(data);
        conn->Write(r);  // refused once the sender is gone
      };
      auto reply = [reply_with](bool ok, LRESULT result) { reply_with(ok, result, {}); };
      if (!window || window->destroying) {
        reply(false, 0);
        continue;
      }
      IncomingSend s;
      s.hwnd = hwnd;
      s.msg = f.msg;
      s.wparam = static_cast<WPARAM>(f.wparam);
      s.lparam = static_cast<LPARAM>(f.lparam);
      s.has_data = (f.flags & kFlagData) != 0;
      s.data = std::move(f.data);
      s.complete = reply;
      s.complete_with_data = reply_with;
      window->queue->PushSend(std::move(s));
    } else {
      break;  // a listening end gets no answers: a broken peer
    }
  }
  conn->Fail();
  --State().served;
}

void ReadAnswers(std::shared_ptr<Connection> conn, std::string key) {
  Frame f;
  while (ReadFrame(conn->fd(), f)) {
    if (f.kind != kAck && f.kind != kReply) break;
    conn->Answer(f.id, (f.flags & kFlagOk) != 0, static_cast<LRESULT>(f.result), std::move(f.data));
  }
  {
    std::lock_guard<std::mutex> lock(State().mu);
    auto it = State().outgoing.find(key);
    if (it != State().outgoing.end() && it->second == conn) State().outgoing.erase(it);
  }
  conn->Fail();
}

// Errors of accept that say nothing of the listener: the next try may work.
bool WorthRetryingAtOnce(int error) {
  switch (error) {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
      return true;
    default:
      return false;
  }
}

// Out of descriptors or buffers: the waiting connection stays in the
// backlog, and is taken once the process has room again.
bool WorthRetryingLater(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

void AcceptLoop(int listener) {
  auto backoff = std::chrono::milliseconds(1);
  for (;;) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (WorthRetryingAtOnce(errno)) continue;
      if (!WorthRetryingLater(errno)) return;
      std::this_thread::sleep_for(backoff);
      backoff = std::min(backoff * 2, std::chrono::milliseconds(200));
      continue;
    }
    backoff = std::chrono::milliseconds(1);
    if (!PeerIsSameUser(fd)) {
      close(fd);  // another user's process: nothing it writes is read
      continue;
    }
    auto conn = std::make_shared<Connection>(fd);
    ++State().served;
    if (!StartThread([conn] { ServeIncoming(conn); })) {
      --State().served;
      conn->Fail();  // closed with its last holder, here: the peer sees the end
    }
  }
}

std::shared_ptr<Connection> ConnectTo(const WindowRecord& target) {
  std::string root = SystemRootDirectory();
  std::string name = PortName(target.pid, target.process_start);
  std::string key = root + "|" + name;
  auto& st = State();
  std::lock_guard<std::mutex> lock(st.mu);
  if (auto it = st.outgoing.find(key); it != st.outgoing.end()) return it->second;
  sockaddr_un addr;
  int dir_fd;
  if (!SocketAddress(PortDirectory(root), name, addr, dir_fd)) return nullptr;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int rc = fd < 0 ? -1 : connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  if (dir_fd >= 0) close(dir_fd);
  if (rc != 0 || !PeerIsSameUser(fd)) {
    if (fd >= 0) close(fd);
    return nullptr;
  }
  auto conn = std::make_shared<Connection>(fd);
  if (!StartThread([conn, key] { ReadAnswers(conn, key); })) return nullptr;
  st.outgoing[key] = conn;
  return conn;
}

}  // namespace

bool EnsureMessagePort() {
  auto& st = State();
  std::string root = SystemRootDirectory();
  std::lock_guard<std::mutex> lock(st.mu);
  if (st.listening_root == root) return true;
  if (!MakePrivatePortDirectory(PortDirectory(root))) return false;
  std::string name = PortName(getpid(), CurrentProcessStartTime());
  sockaddr_un addr;
  int dir_fd;
  if (!SocketAddress(PortDirectory(root), name, addr, dir_fd)) return false;
  unlink((PortDirectory(root) + "/" + name).c_str());  // left by an ended process with our ID
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(fd, 64) == 0;
  if (dir_fd >= 0) close(dir_fd);
  if (!ok) {
    if (fd >= 0) close(fd);
    return false;
  }
  if (!StartThread([fd] { AcceptLoop(fd); })) {
    close(fd);
    return false;
  }
  st.listening_root = root;
  return true;
}

PostOutcome RemotePost(const WindowRecord& target, UINT msg, WPARAM wparam, LPARAM lparam,
                       const std::vector<std::uint8_t>* data) {
  auto conn = ConnectTo(target);
  if (!conn) return PostOutcome::kNoWindow;  // no listener: its process has ended
  auto slot = std::make_shared<ReplySlot>();
  slot->waiter = CurrentQueue();
  Frame f;
  f.kind = kPost;
  f.id = State().next_id++;
  f.hwnd = target.hwnd.Value();
  f.msg = msg;
  f.wparam = wparam;
  f.lparam = static_cast<std::uint64_t>(lparam);
  if (data) {
    f.flags |= kFlagData;
    f.data = *data;
  }
  if (!conn->Expect(f.id, slot)) return PostOutcome::kNoWindow;
  // A socket that cannot take the frame belongs to a peer that has stopped
  // reading: the post is not queued, but may be once the peer reads again.
  bool no_room = false;
  if (!conn->Write(f, false, &no_room)) {
    conn->Forget(f.id);
    return no_room ? PostOutcome::kQueueFull : PostOutcome::kNoWindow;
  }
  // The peer's receiver thread acknowledges at once whether the message was
  // queued (a full queue or a gone window is refused). A peer that is not
  // running (stopped, or starved past the hand-over bound) has the message
  // in its socket and takes it when it runs again: the post stands, as a post
  // never waits for its receiver.
  auto& q = *slot->waiter;
  auto handed_over = std::chrono::steady_clock::now() + kHandOverBound;
  std::unique_lock<std::mutex> lock(q.mu);
  while (!q.cv.wait_for(lock, kAckSlice, [&] { return slot->done; })) {
    if (std::chrono::steady_clock::now() < handed_over && !ProcessStopped(target.pid)) continue;
    lock.unlock();
    conn->Forget(f.id);
    return PostOutcome::kQueued;
  }
  // A connection that failed meanwhile (its peer ended) completes the wait
  // without an acknowledgement: the window is gone.
  if (slot->ok) return PostOutcome::kQueued;
  return slot->result == ERROR_NOT_ENOUGH_QUOTA ? PostOutcome::kQueueFull : PostOutcome::kNoWindow;
}

namespace {

Frame SendFrame(const WindowRecord& target, UINT msg, WPARAM wparam, LPARAM lparam,
                const std::vector<std::uint8_t>* data) {
  Frame f;
  f.kind = kSend;
  f.id = State().next_id++;
  f.hwnd = target.hwnd.Value();
  f.msg = msg;
  f.wparam = wparam;
  f.lparam = static_cast<std::uint64_t>(lparam);
  if (data) {
    f.flags |= kFlagData;
    f.data = *data;
  }
  return f;
}

}  // namespace

SendOutcome RemoteSend(const WindowRecord& target, UINT msg, WPARAM wparam, LPARAM lparam,
                       const std::vector<std::uint8_t>* data, std::uint64_t deadline_ms, bool serve,
                       LRESULT* result, std::vector<std::uint8_t>* reply_data) {
  auto conn = ConnectTo(target);
  if (!conn) return SendOutcome::kFailed;
  auto slot = std::make_shared<ReplySlot>();
  slot->waiter = CurrentQueue();
  Frame f = SendFrame(target, msg, wparam, lparam, data);
  if (!conn->Expect(f.id, slot)) return SendOutcome::kFailed;
  if (!conn->Write(f)) {
    conn->Forget(f.id);
    return SendOutcome::kFailed;
  }
  if (!WaitForReply(*slot->waiter, slot, deadline_ms, serve)) {
    conn->Forget(f.id);
    return SendOutcome::kTimedOut;
  }
  if (!slot->ok) return SendOutcome::kFailed;
  *result = slot->result;
  if (reply_data) *reply_data = std::move(slot->data);
  return SendOutcome::kAnswered;
}

bool RemoteNotify(const WindowRecord& target, UINT msg, WPARAM wparam, LPARAM lparam,
                  const std::vector<std::uint8_t>* data) {
  auto conn = ConnectTo(target);
  if (!conn) return false;
  // Its id is never expected: the reply finds no waiter and is dropped. A
  // peer that has stopped reading misses it rather than holding the sender.
  return conn->Write(SendFrame(target, msg, wparam, lparam, data), false);
}

}  // namespace lumaro::user

namespace lumaro::user {

std::size_t ServedConnectionCount() { return State().served.load(); }

}  // namespace lumaro::user
