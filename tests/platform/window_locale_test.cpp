/*
 * Checks when a plain C locale is switched to C.UTF-8 by way of LC_CTYPE. Each case starts from
 * cleared variables, sets its own and looks at LC_CTYPE after the call; the values found at the
 * start are put back at the end.
 */
#include "platform/window_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

const char* const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

// Copies the value, since a later setenv may overwrite what getenv points to, and keeps unset
// (nullopt) apart from empty.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(WindowLocale, OnlyThePlainCLocaleBecomesCUtf8) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> set;
        std::optional<std::string> ctypeAfter;
    };
    const Case cases[] = {
        {{}, "C.UTF-8"},
        {{{"LANG", "C"}}, "C.UTF-8"},
        {{{"LANG", "POSIX"}}, "C.UTF-8"},
        {{{"LANG", "xx_NOWHERE.UTF-8"}}, "C.UTF-8"},  // not installed: C in effect
        {{{"LANG", "C.UTF-8"}}, std::nullopt},
        {{{"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}}, "C.UTF-8"},
        {{{"LC_ALL", "C"}}, std::nullopt},  // asked for by hand
    };
    std::vector<std::optional<std::string>> saved;
    for (const char* name : kLocaleVariables) saved.push_back(Variable(name));
    for (const Case& c : cases) {
        // The call itself may have set LC_CTYPE in the case before, which would decide this one.
        for (const char* name : kLocaleVariables) unsetenv(name);
        std::string way;
        for (const auto& [name, value] : c.set) {
            setenv(name, value, 1);
            way += std::string(name) + "=" + value + " ";
        }
        UseUtf8WhereTheLocaleIsPlainC();
        EXPECT_EQ(Variable("LC_CTYPE"), c.ctypeAfter) << way;
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            setenv(kLocaleVariables[i], saved[i]->c_str(), 1);
        else
            unsetenv(kLocaleVariables[i]);
    }
}

}  // namespace
}  // namespace quorvane
