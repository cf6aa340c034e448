#include "datafile/entry_lines.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

TEST(EntryLines, EndAtCrLfLoneCrAndLoneLf) {
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"\n\n\n", {"", "", ""}},
        {"\r\r\n\n", {"", "", ""}},
        {" a \t", {" a \t"}},
    };
    for (const auto& [text, lines] : cases) {
        const EntryLines entries(text);
        EXPECT_EQ(entries.toVector(), lines) << text;
        ASSERT_EQ(entries.size(), lines.size()) << text;
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(entries[i], lines[i]) << text;
    }
}

TEST(EntryLines, AnyLineIsFoundFromTheNearestKeptStart) {
    // Lines of several lengths and every kind of end, past several kept starts.
    // (None is empty: an empty line after a lone CR would make its LF one end.)
    std::string text;
    Lines expected;
    const char* ends[] = {"\r\n", "\r", "\n"};
    for (int i = 0; i < 1000; ++i) {
        expected.push_back(std::string(static_cast<std::size_t>(1 + i % 7), 'a' + i % 26));
        text += expected.back() + ends[i % 3];
    }
    const EntryLines entries(text);
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i : {0u, 1u, 63u, 64u, 65u, 127u, 128u, 500u, 998u, 999u})
        EXPECT_EQ(entries[i], expected[i]) << i;
    EXPECT_EQ(entries.toVector(), expected);
    EXPECT_EQ(EntryLines::FromLines(expected).toVector(), expected);
}

}  // namespace
}  // namespace quorvane
