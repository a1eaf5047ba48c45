/* Holds Wine's desktop open for a test run.  Wine starts its desktop process
 * for the first program that needs a window station, and that process takes
 * over the program's output handles and lives while any program still runs:
 * a test that drew first would keep CTest waiting for its output until the
 * whole run ended.  Started before the tests, this program makes the desktop,
 * prints one line once it exists and then waits until it is killed. */
#include <stdio.h>
#include <windows.h>

int main(void) {
  if (GetDesktopWindow() == NULL) {
    fprintf(stderr, "wine_desktop: no desktop window\n");
    return 1;
  }
  printf("desktop ready\n");
  fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
