/*
 * Checks which paths a name pattern matches and which patterns are refused. Both halves are tables
 * run as parameterized tests: one builds a NamePattern and asks it about a path, the other expects
 * the constructor to throw a PatternError. Since bad syntax is found during construction, a
 * pattern that exists can be matched without further checks of its syntax.
 */
#include "core/name_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "test_support.h"

namespace quorvane {
namespace {

// One row of the table. Letter case matters unless a row says otherwise, so most rows leave the
// last field out.
struct Match {
    const char* pattern;
    const char* path;
    bool matches;
    NamePattern::LetterCase letterCase = NamePattern::LetterCase::Matters;
};

// Lets googletest name the pattern and the path when a row fails, instead of dumping the bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const Match& m) {
    return out << "\"" << m.pattern << "\" against \"" << m.path << "\"";
}

constexpr auto kIgnored = NamePattern::LetterCase::Ignored;

class NamePatternMatches : public ::testing::TestWithParam<Match> {};

TEST_P(NamePatternMatches, AsFnmatchWithPathnameReadsIt) {
    const Match& m = GetParam();
    EXPECT_EQ(NamePattern(m.pattern, m.letterCase).matches(m.path), m.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamePatternMatches,
    ::testing::Values(
        // Plain characters match themselves, the whole name.
        Match{"app.dll", "app.dll", true}, Match{"app.dll", "app.dl", false},
        Match{"app.dll", "xapp.dll", false}, Match{"", "", true}, Match{"", "a", false},
        // "*": any run, none too; it backs off as far as it must.
        Match{"*.pdb", "app.pdb", true}, Match{"*.pdb", ".pdb", true},
        Match{"*.pdb", "app.pdb.txt", false}, Match{"a*b*c", "aXbYbZc", true},
        Match{"a*b*c", "aXbYbZ", false}, Match{"*", "", true}, Match{"**", "x", true},
        Match{"*a*", "bab", true}, Match{"*x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaay", false},
        // A leading dot is an ordinary character: hidden files take part.
        Match{"*", ".hidden", true}, Match{"?hidden", ".hidden", true},
        // "?": one character, a code point, not a byte.
        Match{"?.txt", "a.txt", true}, Match{"?.txt", ".txt", false},
        Match{"?.txt", "ab.txt", false}, Match{"?.txt", "設.txt", true},
        Match{"??.txt", "設.txt", false},
        // Sets, ranges, negation, "]" first, classes.
        Match{"[abc].log", "b.log", true}, Match{"[abc].log", "d.log", false},
        Match{"v[0-9].dll", "v7.dll", true}, Match{"v[0-9].dll", "vx.dll", false},
        Match{"[!a]*", "b", true}, Match{"[!a]*", "a", false}, Match{"[^a]*", "a", false},
        Match{"[]]", "]", true}, Match{"[!]]", "]", false}, Match{"[!]]", "x", true},
        Match{"[a-]", "-", true}, Match{"[[:digit:]][[:alpha:]]", "1x", true},
        Match{"[[:digit:]]", "x", false}, Match{"[[:upper:]]", "a", false},
        Match{"[ア-ン]*", "アイコン.ico", true}, Match{"[[:alpha:]]", "ア", false},
        // "\" takes the next character as it is.
        Match{"\\*", "*", true}, Match{"\\*", "a", false}, Match{"a\\?", "a?", true},
        Match{"[\\]]", "]", true},
        // No wildcard stands for "/": a pattern matches a path part by part.
        Match{"*.pdb", "sub/app.pdb", false}, Match{"sub/*.pdb", "sub/app.pdb", true},
        Match{"sub/*.pdb", "sub/deeper/app.pdb", false}, Match{"*/*", "sub/x", true},
        Match{"s?b/x", "s/b/x", false}, Match{"sub", "sub/x", false}, Match{"sub/", "sub/", true},
        Match{"*/x", "/x", true},
        // Bytes that are no UTF-8 stand for themselves.
        Match{"M\xDC*", "M\xDCLLER.DLL", true}, Match{"M?LLER.DLL", "M\xDCLLER.DLL", true},
        Match{"M\xDC*", "MULLER.DLL", false},
        // Letter case: heeded, or ignored where asked, for letters beyond ASCII too.
        Match{"*.DLL", "app.dll", false}, Match{"*.DLL", "app.dll", true, kIgnored},
        Match{"setup.exe", "SETUP.EXE", true, kIgnored}, Match{"[a-c]x", "Bx", false},
        Match{"[a-c]x", "Bx", true, kIgnored}, Match{"[A-C]x", "bx", true, kIgnored},
        Match{"[[:lower:]]", "Q", true, kIgnored}, Match{"ÜBER*", "über.txt", true, kIgnored},
        Match{"ÜBER*", "über.txt", false}, Match{"straße", "STRASSE", false, kIgnored}),
    [](const auto& info) { return std::to_string(info.index); });

// The reason is kept apart from the general message, which only quotes the pattern.
struct Malformed {
    const char* pattern;
    const char* reason;
};

class MalformedPattern : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedPattern, IsAnErrorThatSaysWhere) {
    try {
        // Construction alone must throw; no path is ever matched.
        NamePattern pattern(GetParam().pattern);
        FAIL() << "accepted";
    } catch (const PatternError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "パターン " + std::string(GetParam().pattern) + " は使えません");
        EXPECT_EQ(e.reason(), GetParam().reason);
    }
}

// Positions count from 1, so the bracket in "*.[ch" is character 3. A "]" right after "[" or "[!"
// is a member of the set, which leaves "[]" unclosed. In "[[:digit:]" the only "]" ends the class
// and not the set. "[a-/]" is also a reversed range, as "/" sorts before "a", but the slash is the
// error that gets reported.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedPattern,
    ::testing::Values(Malformed{"*.[ch", "[ (3 文字目) に対応する ] がありません"},
                      Malformed{"[", "[ (1 文字目) に対応する ] がありません"},
                      Malformed{"[]", "[ (1 文字目) に対応する ] がありません"},
                      Malformed{"a[!", "[ (2 文字目) に対応する ] がありません"},
                      Malformed{"[[:digit:]", "[ (1 文字目) に対応する ] がありません"},
                      Malformed{"[[:digit]]", "[ (1 文字目) に対応する ] がありません"},
                      Malformed{"[\\", "[ (1 文字目) に対応する ] がありません"},
                      Malformed{"log\\", "最後の \\ の後に文字がありません"},
                      Malformed{"[z-a]", "範囲 z-a の両端が逆です"},
                      Malformed{"[[:letter:]]", "文字クラス [:letter:] はありません"},
                      Malformed{"sub[/]x", "[...] の中の / にはどの名前の文字も当たりません"},
                      Malformed{"[a-/]", "[...] の中の / にはどの名前の文字も当たりません"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace quorvane
