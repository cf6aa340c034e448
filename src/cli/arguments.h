#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvane::cli {

// The command line, read: a command, its options and its other arguments.
struct Arguments {
    std::string command;  // "compare", "save", "info", or "--help" / "--version"
    std::vector<std::string> positional;
    std::optional<std::string> output;  // -o FILE
    std::optional<std::string> data;    // --data FILE
    bool firstTranslationOnly = false;  // --first
    bool help = false;                  // --help after the command
};

// Throws UsageError for a command or option that does not exist, an option
// that the command does not take, or one missing its value.
Arguments ParseArguments(int argc, char** argv);

}  // namespace quorvane::cli
