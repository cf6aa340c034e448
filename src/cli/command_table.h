#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/session.h"

namespace quorvane::cli {

// One option of the command line. The parser, the help and the checks of
// the tests all read this one table, so what is parsed and what is told
// cannot drift apart: an option is added by one entry here (and the field of
// Arguments that it fills).
struct OptionSpec {
    char shortName;              // 'o' for -o; 0 for none
    std::string_view longName;   // "output" for --output
    std::string_view valueName;  // "FILE"; empty for an option that takes no value
    // The commands that take it, separated by blanks; "*" for every command
    // and for the tool without one (--help, --version).
    std::string_view commands;
    // Its help, one or more lines separated by '\n'.
    std::string_view help;
    // Sets what it asks for in the arguments; throws UsageError for a value
    // it does not take.
    void (*apply)(Arguments& args, const std::string& value);
    // A value given once more adds to the first (a list, such as patterns);
    // otherwise a second one is a mistake, as the user meant one of the two.
    bool repeatable = false;

    bool takesValue() const { return !valueName.empty(); }
    bool takenBy(std::string_view command) const;
};

// One command: its name, how it is called, what it does, examples, and the
// function that runs it. Its options are those of the option table that name it.
struct CommandSpec {
    std::string_view name;
    std::string_view synopsis;  // its forms after "quorvane-cli ", one a line
    std::string_view summary;   // what it does, one line
    std::string_view examples;  // command lines, one a line
    int (*execute)(const Arguments& args, Session& session);
};

std::span<const OptionSpec> Options();
std::span<const CommandSpec> Commands();

// The command of that name, or nullptr.
const CommandSpec* FindCommand(std::string_view name);

}  // namespace quorvane::cli
