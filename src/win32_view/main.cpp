#include <windows.h>

#include "win32_view/program.h"

// The program reads no command line.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return quorvane::win32_view::RunProgram(); }
