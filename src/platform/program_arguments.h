#pragma once

#include <string>
#include <vector>

namespace quorvane {

// The program's arguments in UTF-8, its name first. (On Windows the arguments
// main receives are in the ANSI code page, which cannot hold every name; they
// are taken from the wide command line instead.)
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace quorvane
