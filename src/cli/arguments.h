#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::cli {

enum class Format { Text, Json, Csv };
// The encoding of the text report; JSON and CSV are UTF-8 always.
enum class TextEncoding { Utf8, CodePage932 };

// The command line, read: a command, its options and its other arguments.
struct Arguments {
    std::string command;  // "compare", "save", "info"; empty before one is named
    std::vector<std::string> positional;
    bool help = false;                  // -h, --help: the help of the command, or of all
    bool version = false;               // --version
    std::optional<std::string> output;  // -o FILE
    std::optional<std::string> data;    // --data FILE
    bool firstTranslationOnly = false;  // --first
    bool unmatched = false;             // -u, --unmatched: the default now, kept for scripts
    bool sameNamesOnly = false;         // --same-names-only: the window's report
    bool recursive = false;             // -r, --recursive
    std::vector<std::string> include;   // --include GLOB ...
    std::vector<std::string> exclude;   // --exclude GLOB ...
    bool ignoreCase = false;            // --ignore-case
    // --facts all|LIST, as Fact flags; none: the default facts (and the
    // contents where a data file records them).
    std::optional<std::uint8_t> facts;
    bool listSame = false;                       // --list-same
    Format format = Format::Text;                // --format text|json|csv (csv: compare only)
    bool quiet = false;                          // -q, --quiet
    TextEncoding encoding = TextEncoding::Utf8;  // --encoding utf-8|cp932
};

// Reads the command line as getopt_long does, by the table of options: short
// options bundle (-ur) and take their value attached or as the next argument
// (-oFILE, -o FILE, -uro FILE), long ones after '=' or as the next argument
// (--format=json, --format json); options and names may come in any order
// after the command, "--" ends the options, and "-" is a name. Throws
// UsageError for a command or option that does not exist, an option that the
// command does not take, one missing its value or with a wrong one, or one
// that takes a single value given twice.
Arguments ParseArguments(const std::vector<std::string>& argv);

}  // namespace quorvane::cli
