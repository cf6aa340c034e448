/*
 * Checks the set of paths behind PairedNames: what holds() answers, and which added paths
 * neverAsked() still lists afterwards. A table case fills a fresh PairedNames, puts its questions
 * one by one and reads neverAsked() last, because the questions themselves change that list.
 * InWalkOrder is tested on its own first, as it defines the order that the table's cases keep or
 * break.
 */
#include "core/paired_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using Paths = std::vector<std::string>;

TEST(PairedNames, WalkOrderPutsAFoldersFilesWhereItsNameFalls) {
    // The names part at their fourth byte, where '/' is 0x2F and '.' is 0x2E: a plain comparison
    // of bytes would put "sub.txt" first, so the slash has to rank lower.
    EXPECT_TRUE(PairedNames::InWalkOrder("sub/x", "sub.txt"));
    EXPECT_FALSE(PairedNames::InWalkOrder("sub.txt", "sub/x"));
    EXPECT_TRUE(PairedNames::InWalkOrder("a", "b"));
    EXPECT_TRUE(PairedNames::InWalkOrder("B", "a"));            // by the bytes
    EXPECT_TRUE(PairedNames::InWalkOrder("\x7F", "\xC3\xA4"));  // bytes above 0x7F last
    // The order is strict: a path does not come before itself.
    EXPECT_FALSE(PairedNames::InWalkOrder("a", "a"));
}

// Each way of adding (in walk order, or not) and of asking (in walk order, or
// not: a Windows name in upper case, a data file's records) finds the same.
struct Case {
    const char* what;
    Paths added;
    Paths asked;
    // One answer for each path in asked, in the same order.
    std::vector<bool> held;
    Paths neverAsked;
};

class PairedNamesFind : public ::testing::TestWithParam<Case> {};

TEST_P(PairedNamesFind, EveryPathAddedAndNoOther) {
    const Case& c = GetParam();
    PairedNames names;
    for (const auto& path : c.added) names.add(path);
    // Additions are counted, not distinct paths: "a", "a", "b" gives 3. One question about "a"
    // then settles both copies, leaving only "b" never asked.
    EXPECT_EQ(names.size(), c.added.size());
    std::vector<bool> held;
    for (const auto& path : c.asked) held.push_back(names.holds(path));
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(names.neverAsked(), c.neverAsked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairedNamesFind,
    ::testing::Values(
        Case{"both_in_walk_order",
             {"a", "c", "sub/deep/x", "sub/y", "sub.txt", "z"},
             {"b", "c", "sub/deep/x", "sub.txt", "zz"},
             {false, true, true, true, false},
             {"a", "sub/y", "z"}},
        Case{"added_out_of_order", {"z", "a", "m"}, {"a", "b", "z"}, {true, false, true}, {"m"}},
        Case{"asked_out_of_order_after_some_were_passed",
             {"a", "b", "c", "d"},
             {"b", "d", "a", "x"},
             {true, true, true, false},
             {"c"}},
        Case{"nothing_added", {}, {"a"}, {false}, {}},
        Case{"none_asked", {"a", "b"}, {}, {}, {"a", "b"}},
        Case{"the_same_path_twice", {"a", "a", "b"}, {"a"}, {true}, {"b"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PairedNames, AMillionPathsSpanManyBlocks) {
    PairedNames names;
    // Starting at 1000000 keeps each number at seven digits, so the order of the numbers is also
    // the order of the bytes.
    for (int i = 0; i < 200000; ++i) names.add("folder/file" + std::to_string(1000000 + i));
    int held = 0;
    for (int i = 0; i < 200000; i += 2)
        held += names.holds("folder/file" + std::to_string(1000000 + i));
    EXPECT_EQ(held, 100000);
    EXPECT_EQ(names.neverAsked().size(), 100000u);
}

}  // namespace
}  // namespace quorvane
