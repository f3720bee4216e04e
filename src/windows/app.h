#pragma once
// The program from start to end: GDI+ up, the form made and shown, the message loop,
// the form gone, GDI+ down.
#include <string>

#include "win32.h"

namespace yx::win {

// Returns the process's exit code.
int runApp(HINSTANCE instance);

// The full path of the running executable.
std::wstring executablePath();

}  // namespace yx::win
