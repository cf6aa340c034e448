#pragma once

#include <string>
#include <string_view>

namespace quorvane::cli {

// The help of one command ("compare", "save", "info"), or of every command
// for an empty name, built from the table of commands and options.
std::string HelpText(std::string_view command);

// The line that follows the message of a mistake in the command line.
inline constexpr std::string_view kUsageHint = "詳しくは quorvane-cli --help";

// A mistake in the command line: one line that says what is wrong.
class UsageError {
  public:
    explicit UsageError(std::string message) : message(std::move(message)) {}
    std::string message;
};

}  // namespace quorvane::cli
