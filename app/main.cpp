// Program entry: the shell over the program's own folder.
#include <windows.h>

#include "app/shell.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return app::ProgramEntry(app::ShellOptions{}); }
