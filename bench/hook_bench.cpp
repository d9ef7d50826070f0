// Sends between two processes of one root with keyhook's paste hook set for
// the whole root (on a window neither of them sends to), beside the same
// sends with no hook: what a system-wide hook costs every sent message.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_root.h"
#include "platform/kernel/modules.h"
#include "platform/user/message.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace {

constexpr int kSends = 10000;

LRESULT CALLBACK EchoProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_USER) return static_cast<LRESULT>(wparam + 1);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

HWND MakeEcho(const char* title) {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = EchoProc;
    wc.lpszClassName = "HookBenchEcho";
    RegisterClass(&wc);
    registered = true;
  }
  return CreateWindow("HookBenchEcho", title, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

HWND PeerWindow() {
  HWND w = nullptr;
  lumaro::user::PumpMessagesUntil([&] { return (w = FindWindow("HookBenchEcho", "peer")) != nullptr; }, 10000);
  return w;
}

void Sends(benchmark::State& state) {
  HWND peer = PeerWindow();
  for (auto _ : state) {
    for (int i = 0; i < kSends; ++i) benchmark::DoNotOptimize(SendMessage(peer, WM_USER, 1, 0));
  }
  state.counters["sends/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSends,
                                                 benchmark::Counter::kIsRate);
}

void BM_TenThousandSendsWithoutHook(benchmark::State& state) { Sends(state); }
BENCHMARK(BM_TenThousandSendsWithoutHook)->Unit(benchmark::kMillisecond);

void BM_TenThousandSendsWithPasteHookElsewhere(benchmark::State& state) {
  using Install = BOOL (*)(HWND, UINT);
  using Uninstall = BOOL (*)();
  HMODULE keyhook = LoadLibrary("keyhook.dll");
  auto install = keyhook ? reinterpret_cast<Install>(GetProcAddress(keyhook, "InstallPasteHook")) : nullptr;
  auto uninstall = keyhook ? reinterpret_cast<Uninstall>(GetProcAddress(keyhook, "UninstallPasteHook")) : nullptr;
  HWND unrelated = MakeEcho("unrelated");
  if (!install || !uninstall || !install(unrelated, WM_USER + 77)) {
    state.SkipWithError("keyhook.dll's paste hook could not be set");
    return;
  }
  Sends(state);
  uninstall();
  DestroyWindow(unrelated);
}
BENCHMARK(BM_TenThousandSendsWithPasteHookElsewhere)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  lumaro_bench::BenchRoot root;
  lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
  // The peer is forked before this process starts any thread of its own.
  pid_t peer = fork();
  if (peer == 0) {
    MakeEcho("peer");
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
    _exit(0);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  kill(peer, SIGKILL);
  waitpid(peer, nullptr, 0);
  return 0;
}
