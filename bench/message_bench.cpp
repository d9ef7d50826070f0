// Messages between threads and between processes: what a post and a send cost.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/user/message.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace {

// The answer depends on the argument (1 gives 2), so a send has a result that must travel back
// from the window's owner.
LRESULT CALLBACK EchoProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_USER) return static_cast<LRESULT>(wparam + 1);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Once per process: several benchmarks call it, and the peer registers the class for itself.
void RegisterEcho() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = EchoProc;
  wc.lpszClassName = "BenchEcho";
  RegisterClass(&wc);
  done = true;
}

HWND MakeEcho(const char* title) {
  return CreateWindow("BenchEcho", title, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

void RunLoop() {
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
}

// The other process: forked before this one starts any thread of its own.
HWND PeerWindow() {
  HWND w = nullptr;
  // The peer may not have created its window yet, so the lookup is repeated until it succeeds or
  // the wait runs out.
  lumaro::user::PumpMessagesUntil([&] { return (w = FindWindow("BenchEcho", "peer")) != nullptr; }, 10000);
  return w;
}

void BM_PostAndPeekOnOneThread(benchmark::State& state) {
  RegisterEcho();
  HWND w = MakeEcho("self");
  MSG m;
  // Each post is taken out again at once, so the queue never fills. The message is not dispatched,
  // and EchoProc plays no part in the time.
  for (auto _ : state) {
    PostMessage(w, WM_USER, 1, 0);
    PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
  }
  DestroyWindow(w);
}
BENCHMARK(BM_PostAndPeekOnOneThread);

void BM_SendToAnotherThread(benchmark::State& state) {
  RegisterEcho();
  std::atomic<HWND> w{nullptr};
  std::thread t([&] {
    // Created on the thread that runs the loop, because a window's messages go to the thread that
    // made it. The atomic hands the handle to the spinning main thread.
    w = MakeEcho("thread");
    RunLoop();
  });
  while (!w.load()) std::this_thread::yield();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(w.load(), WM_USER, 1, 0));
  // A window can be destroyed only by its own thread, so it is asked to close, which DefWindowProc
  // does. The quit message must come second, as it ends the loop.
  PostMessage(w.load(), WM_CLOSE, 0, 0);
  PostMessage(w.load(), WM_QUIT, 0, 0);
  t.detach();
}
BENCHMARK(BM_SendToAnotherThread);

void BM_SendToAnotherProcess(benchmark::State& state) {
  HWND w = PeerWindow();
  // A send returns only when the peer has answered, so this is a full round trip between
  // processes.
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(w, WM_USER, 1, 0));
}
BENCHMARK(BM_SendToAnotherProcess);

void BM_PostToAnotherProcess(benchmark::State& state) {
  HWND w = PeerWindow();
  for (auto _ : state) {
    if (!PostMessage(w, WM_USER, 1, 0)) SendMessage(w, WM_NULL, 0, 0);  // let a full queue drain
  }
}
BENCHMARK(BM_PostToAnotherProcess);

}  // namespace

int main(int argc, char** argv) {
  // A root of the benchmark's own, shared with the peer processes it forks.
  char root[] = "/tmp/lumaro-bench-XXXXXX";
  // mkdtemp writes the final name into the array. The variable is set before the fork so that both
  // processes inherit the same root.
  if (!mkdtemp(root)) return 1;
  setenv("LUMARO_ROOT", root, 1);
  // Forked before the benchmark library starts, since only the calling thread survives in the
  // child.
  pid_t peer = fork();
  if (peer == 0) {
    RegisterEcho();
    MakeEcho("peer");
    RunLoop();
    _exit(0);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The peer's loop has no end of its own. It is killed and waited for before the directory it
  // uses is removed.
  kill(peer, SIGKILL);
  waitpid(peer, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return 0;
}
