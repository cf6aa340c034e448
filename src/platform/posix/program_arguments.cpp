/*
 * Copies the arguments, argv[0] included, into strings the caller owns.
 */
#include "platform/program_arguments.h"

namespace quorvane {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace quorvane
