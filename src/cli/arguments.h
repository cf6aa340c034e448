#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::cli {

enum class Format { Text, Json, Csv };

// The command line, read: a command, its options and its other arguments.
struct Arguments {
    std::string command;  // "compare", "save", "info", or "--help" / "--version"
    std::vector<std::string> positional;
    std::optional<std::string> output;  // -o FILE
    std::optional<std::string> data;    // --data FILE
    bool firstTranslationOnly = false;  // --first
    bool help = false;                  // --help after the command
    bool unmatched = false;             // -u, --unmatched
    bool recursive = false;             // -r, --recursive
    std::uint8_t facts = 15;            // --facts all|LIST, as Fact flags; the four by default
    Format format = Format::Text;       // --format text|json|csv (csv: compare only)
    bool quiet = false;                 // -q, --quiet
};

// Throws UsageError for a command or option that does not exist, an option
// that the command does not take, one missing its value or with a wrong one,
// or one that takes a value given twice.
Arguments ParseArguments(const std::vector<std::string>& argv);

}  // namespace quorvane::cli
