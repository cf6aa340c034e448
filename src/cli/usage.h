#pragma once

#include <string>
#include <string_view>

namespace quorvane::cli {

// The usage of one command ("compare", "save", "info"), or of all of them
// for an empty command.
std::string UsageOf(std::string_view command);

// A mistake in the command line; the usage of the command it concerns
// follows its message.
class UsageError {
  public:
    UsageError(std::string message, std::string command)
        : message(std::move(message)), command(std::move(command)) {}
    std::string message;
    std::string command;
};

}  // namespace quorvane::cli
