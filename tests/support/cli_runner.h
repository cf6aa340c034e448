#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace quorvane::test {

#ifndef _WIN32
// A departure from the schema fails the test, under Qt Test as under GoogleTest.
#ifdef QT_TESTLIB_LIB
#include <QTest>
#define QUORVANE_EXPECT_SCHEMA(holds, message) \
    do {                                         \
        if (!(holds)) QFAIL((message).c_str());  \
    } while (false)
#else
#include <gtest/gtest.h>
#define QUORVANE_EXPECT_SCHEMA(holds, message) EXPECT_TRUE(holds) << (message)
#endif

// Holds a JSON document that quorvane-cli wrote to the schema published for
// it (docs/schema), with Python's jsonschema; a departure fails the test.
inline void ExpectMatchesSchema(const std::string& command, const std::string& document) {
    const TempDir dir;
    const std::string file = dir.write("document.json", document);
    const std::string schema = std::string(QUORVANE_SCHEMA_DIR) +
                               (command == "info" ? "/info.schema.json" : "/report.schema.json");
    const ProgramResult check =
        RunProgram({"/usr/bin/python3", QUORVANE_SCHEMA_CHECK, schema, file});
    QUORVANE_EXPECT_SCHEMA(check.exit == 0, "quorvane-cli " + command +
                                                " wrote JSON outside its schema:\n" + check.err +
                                                document);
}

// Every JSON document a run wrote, on standard output or with -o.
inline void ExpectJsonMatchesSchema(const std::vector<std::string>& args,
                                    const ProgramResult& result) {
    bool json = false;
    std::string saved;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--format=json" ||
            (args[i] == "--format" && i + 1 < args.size() && args[i + 1] == "json"))
            json = true;
        if (args[i] == "-o" && i + 1 < args.size() && args[i + 1] != "-") saved = args[i + 1];
    }
    if (!json || result.signal) return;
    if (!result.out.empty()) ExpectMatchesSchema(args[0], result.out);
    const bool completed = result.exit == 0 || result.exit == 1;
    if (completed && !saved.empty() && std::filesystem::exists(saved))
        ExpectMatchesSchema(args[0], ReadFile(saved));
}
#endif

// Runs quorvane-cli (built beside the tests) with the arguments given, in the
// time zone the fixtures are dated in. Every JSON document it writes is held
// to its schema.
inline ProgramResult RunCli(std::vector<std::string> args, ProgramOptions options = {}) {
#ifndef _WIN32
    const std::vector<std::string> given = args;
#endif
    args.insert(args.begin(), QUORVANE_CLI);
    options.environment.emplace_back("TZ", "JST-9");
    ProgramResult result = RunProgram(std::move(args), options);
#ifndef _WIN32
    if (options.output == Output::Captured && !given.empty())
        ExpectJsonMatchesSchema(given, result);
#endif
    return result;
}

}  // namespace quorvane::test
