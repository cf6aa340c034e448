#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace quorvane::test {

// Runs quorvane-cli (built beside the tests) with the arguments given, in the
// time zone the fixtures are dated in.
inline ProgramResult RunCli(std::vector<std::string> args, ProgramOptions options = {}) {
    args.insert(args.begin(), QUORVANE_CLI);
    options.environment.emplace_back("TZ", "JST-9");
    return RunProgram(std::move(args), options);
}

}  // namespace quorvane::test
