// A 600 x 400 dialog repainted and put on an Xvfb screen through the display
// back end, beside putting the same pixels on a window of the same size with
// xcb alone. The benchmark starts its own Xvfb and runs itself again with
// DISPLAY naming it (the back end is chosen when a process starts).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "platform/dialog/controls.h"
#include "platform/dialog/dialog.h"
#include "platform/display/raw_input.h"
#include "platform/display/x_display.h"
#include "platform/kernel/dialog_template.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

HWND MakeDialog() {
  lumaro::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.caption = "Bench";
  for (int i = 0; i < 8; ++i) {
    auto y = static_cast<std::int16_t>(8 + 22 * i);
    t.items.push_back({WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 8, y, 180, 14, static_cast<std::uint16_t>(100 + i), "Edit",
                       "Field " + std::to_string(i)});
    t.items.push_back({WS_CHILD | WS_VISIBLE, 0, 200, y, 60, 16, static_cast<std::uint16_t>(200 + i), "Button", "Press"});
  }
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, Quiet, 0);
  MoveWindow(dialog, 10, 10, kWidth, kHeight, FALSE);
  ShowWindow(dialog, SW_SHOW);
  return dialog;
}

void Drain() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// Waits until the server has done every request made on `c` so far.
void RoundTrip(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// state.range(0): 1 repaints the whole dialog first, 0 only puts its picture
// on the screen again.
void BM_DialogThroughBackEnd(benchmark::State& state) {
  lumaro_bench::BenchRoot root;
  const WPARAM what = state.range(0) ? lumaro::display::kPaintAll : 0;
  HWND dialog = MakeDialog();
  Drain();
  if (!lumaro::display::OnDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
  for (auto _ : state) {
    PostMessage(dialog, lumaro::display::kRawPaint, what, 0);
    Drain();
    RoundTrip(probe);  // the server has taken the picture
  }
  xcb_disconnect(probe);
  DestroyWindow(dialog);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PutImageAlone(benchmark::State& state) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_window_t w = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, kWidth, kHeight, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_map_window(c, w);
  xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, w, 0, nullptr);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0xC0);
  std::uint32_t max_bytes = xcb_get_maximum_request_length(c) * 4;
  int band = static_cast<int>((max_bytes - 64) / (kWidth * 4));
  for (auto _ : state) {
    for (int y = 0; y < kHeight; y += band) {
      int rows = std::min(band, kHeight - y);
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, gc, kWidth, static_cast<std::uint16_t>(rows), 0,
                    static_cast<std::int16_t>(y), 0, 24, static_cast<std::uint32_t>(rows * kWidth * 4),
                    pixels.data() + static_cast<std::size_t>(y) * kWidth * 4);
    }
    RoundTrip(c);
  }
  xcb_disconnect(c);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_DialogThroughBackEnd)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutImageAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    // Start Xvfb on a free display and run again with it named.
    int fds[2];
    if (pipe(fds) != 0) return 1;
    pid_t server = fork();
    if (server == 0) {
      dup2(fds[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    char number[16] = "";
    ssize_t n = read(fds[0], number, sizeof number - 1);
    if (n <= 0) {
      std::fprintf(stderr, "Xvfb did not start: the display is not measured here\n");
      return 0;
    }
    number[n] = '\0';
    std::string name = ":" + std::to_string(std::atoi(number));
    setenv("DISPLAY", name.c_str(), 1);
    pid_t bench = fork();
    if (bench == 0) {
      execv("/proc/self/exe", argv);
      _exit(127);
    }
    int status = 0;
    waitpid(bench, &status, 0);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
