// Messages between processes. Each process that owns windows listens on a
// Unix-domain socket of its own below the root; a post or send to a window of
// another process goes over a connection to that process's socket, where a
// receiver thread puts it into the queue of the window's thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/user/local_window.h"
#include "platform/user/window_table.h"

namespace lumaro::user {

// WM_DROPFILES, whose word parameter is a block of the sender's process: a
// send to another process carries the block's bytes, and the receiver gets
// a block of its own.
inline constexpr UINT kDropFilesMessage = 0x0233;

// Starts this process's socket and receiver thread when they are not running.
bool EnsureMessagePort();

// Posts to a window of another process. A window whose process has ended, or
// that is gone or being destroyed there, refuses the post as kNoWindow; a
// full queue there, or a socket the peer has stopped reading, as kQueueFull.
// `data`, when given, is the copy of the drop block a WM_DROPFILES carries:
// the receiver posts a block of its own with those bytes.
PostOutcome RemotePost(const WindowRecord& target, UINT msg, WPARAM wparam, LPARAM lparam,
                       const std::vector<std::uint8_t>* data = nullptr);

enum class SendOutcome { kAnswered, kFailed, kTimedOut };

// Sends to a window of another process and waits for the answer (see
// WaitForReply). `data`, when given, is the copy of what the parameters point at;
// `reply_data`, when given, gets the bytes the answer carried back.
SendOutcome RemoteSend(const WindowRecord& target, UINT msg, WPARAM wparam, LPARAM lparam,
                       const std::vector<std::uint8_t>* data, std::uint64_t deadline_ms, bool serve,
                       LRESULT* result, std::vector<std::uint8_t>* reply_data = nullptr);

// Sends to a window of another process without waiting: its answer, when it
// comes, is dropped. False when the frame could not be written, also when
// the peer's socket has no room (a peer that has stopped reading).
bool RemoteNotify(const WindowRecord& target, UINT msg, WPARAM wparam, LPARAM lparam,
                  const std::vector<std::uint8_t>* data);

}  // namespace lumaro::user
