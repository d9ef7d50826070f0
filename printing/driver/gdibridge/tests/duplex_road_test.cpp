// A manual duplex job through a printer DC: without the driver user
// interface's prompt every page still reaches the port and EndDoc succeeds;
// a cancel at the prompt fails EndDoc, so the application hears that the
// backs were not printed. Both used to end with EndDoc's success and only
// the fronts printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "printing/driver/gdibridge/tests/print_road_fixture.h"

namespace gdibridge_test {
namespace {

// Page n (from 1) is a black square whose left edge is at 40 + 100 (n - 1).
void NumberedPage(HDC dc, int number) {
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  RECT square{40 + 100 * (number - 1), 40, 80 + 100 * (number - 1), 80};
  FillRect(dc, &square, black);
  DeleteObject(black);
}

// The page number a decoded page shows, 0 when it shows no square.
int PageNumberOf(const Planes& page) {
  for (int n = 1; n <= 5; ++n)
    if (InkAt(page, 60 + 100 * (n - 1), 60).black) return n;
  return 0;
}

class DuplexRoadTest : public PrintRoadTest {
 protected:
  static NTDEVMODE DuplexPage() {
    NTDEVMODE devmode = SmallPage(640, 360);
    devmode.dmPublic.dmFields |= DM_DUPLEX;
    devmode.dmPublic.dmDuplex = 2;
    return devmode;
  }
  void StagePrompt(int answer) {
    namespace fs = std::filesystem;
    const fs::path dir = root_.ProgramDirectory();
    fs::remove(dir / "drvsheet.dll");  // the real module, staged in every root
    fs::create_symlink(fs::read_symlink(dir / "gbfakesheet.dll"), dir / "drvsheet.dll");
    WritePrivateProfileString("sheet", "answer", std::to_string(answer).c_str(), "C:\\fakesheet.ini");
  }
  // Prints three numbered pages; EndDoc's answer and the last error after it.
  int PrintThreePages(DWORD* error) {
    const NTDEVMODE devmode = DuplexPage();
    HDC dc = Create(&devmode);
    EXPECT_TRUE(dc);
    width_ = GetDeviceCaps(dc, HORZRES);
    EXPECT_GT(Start(dc), 0);
    for (int page = 1; page <= 3; ++page) {
      EXPECT_GT(StartPage(dc), 0);
      NumberedPage(dc, page);
      EXPECT_GT(EndPage(dc), 0);
    }
    SetLastError(0);
    const int ended = EndDoc(dc);
    *error = GetLastError();
    DeleteDC(dc);
    return ended;
  }
  std::vector<int> PrintedPages() {
    std::vector<int> numbers;
    for (const Planes& page : PortPages()) numbers.push_back(PageNumberOf(page));
    return numbers;
  }
};

TEST_F(DuplexRoadTest, WithoutThePromptEveryPagePrintsSingleSided) {
  // The real module, staged in every root, shows the prompt: this root has none.
  std::filesystem::remove(std::filesystem::path(root_.ProgramDirectory()) / "drvsheet.dll");
  DWORD error = 0;
  EXPECT_GT(PrintThreePages(&error), 0);
  std::vector<int> printed = PrintedPages();
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(printed, (std::vector<int>{1, 2, 3})) << "every page once, no blank side";
}

TEST_F(DuplexRoadTest, ThePromptGoesOnToTheBacks) {
  StagePrompt(1);
  DWORD error = 0;
  EXPECT_GT(PrintThreePages(&error), 0);
  // The padding side behind page 3 is fed through unprinted: no raster.
  EXPECT_EQ(PrintedPages(), (std::vector<int>{3, 1, 2})) << "fronts 3 and 1, then the back 2";
}

TEST_F(DuplexRoadTest, ACancelAtThePromptFailsEndDoc) {
  StagePrompt(2);
  DWORD error = 0;
  EXPECT_LE(PrintThreePages(&error), 0);
  EXPECT_EQ(error, ERROR_PRINT_CANCELLED);
}

}  // namespace
}  // namespace gdibridge_test
