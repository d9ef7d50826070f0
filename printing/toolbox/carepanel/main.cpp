// carepanel: the toolbox program. Its windows are not built yet; the program
// says so and ends, so that nobody takes a silent start for a toolbox.
#include <cstdio>

int main() {
  std::fputs("carepanel: the toolbox's windows are not built yet\n", stderr);
  return 1;
}
