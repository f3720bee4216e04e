// yingxing.exe: the reading strip for Windows.
#include "app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return yx::win::runApp(instance);
}
