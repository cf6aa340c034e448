/*
 * Matches names and paths against patterns of *, ?, [...] and backslash. The constructor turns the
 * text once into a list of elements, throwing PatternError where it is written wrong; matches then
 * holds that list against a path, part by part between the slashes. Pattern and path are both
 * taken apart by CharactersOf, so that "?" stands for one character and not one byte. With letter
 * case ignored, single characters are compared in upper case, while sets are tried with a
 * character both as it stands and raised.
 */
#include "core/name_pattern.h"

#include <array>

#include "core/errors.h"
#include "platform/letter_case.h"
#include "platform/utf8.h"

namespace quorvane {
namespace {

// A byte that is part of no UTF-8 character stands for itself, apart from
// every code point.
constexpr std::uint32_t kLoneByte = 0x80000000;

// Gives one entry for each character, or for each byte that belongs to none: "A" followed by a
// stray byte FF gives 0x41 and 0x800000FF. Code points end at 0x10FFFF, so the two kinds cannot
// meet.
std::vector<std::uint32_t> CharactersOf(std::string_view text) {
    std::vector<std::uint32_t> characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = Utf8CharacterAt(text, i);
        if (c.length == 0) {
            characters.push_back(kLoneByte | static_cast<unsigned char>(text[i++]));
        } else {
            characters.push_back(c.codePoint);
            i += c.length;
        }
    }
    return characters;
}

// A lone byte has no upper case and is returned as it is, since its value is no code point to look
// up.
std::uint32_t Upper(std::uint32_t character) {
    return character & kLoneByte ? character : UpperCaseOf(character);
}

// The classes a set may name, "[:digit:]", each of ASCII characters only, so
// that a pattern matches the same names on every system and locale.
struct CharacterClass {
    std::string_view name;
    bool (*holds)(std::uint32_t c);
};
constexpr bool IsUpper(std::uint32_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(std::uint32_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsDigit(std::uint32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsAlpha(std::uint32_t c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsGraph(std::uint32_t c) { return c > ' ' && c < 0x7F; }
// A class's place in this table is its bit in Set::classes. The three constants below repeat the
// places of "alpha" (1), "lower" (6) and "upper" (10), so they must change with any reordering;
// sixteen bits leave room for four more classes.
constexpr std::array<CharacterClass, 12> kClasses = {{
    {"alnum", [](std::uint32_t c) { return IsAlpha(c) || IsDigit(c); }},
    {"alpha", IsAlpha},
    {"blank", [](std::uint32_t c) { return c == ' ' || c == '\t'; }},
    {"cntrl", [](std::uint32_t c) { return c < ' ' || c == 0x7F; }},
    {"digit", IsDigit},
    {"graph", IsGraph},
    {"lower", IsLower},
    {"print", [](std::uint32_t c) { return IsGraph(c) || c == ' '; }},
    {"punct", [](std::uint32_t c) { return IsGraph(c) && !IsAlpha(c) && !IsDigit(c); }},
    {"space", [](std::uint32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }},
    {"upper", IsUpper},
    {"xdigit",
     [](std::uint32_t c) {
         return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
     }},
}};
constexpr std::uint16_t kAlphaClass = 1u << 1;
constexpr std::uint16_t kLowerClass = 1u << 6;
constexpr std::uint16_t kUpperClass = 1u << 10;

// Turns the characters from up to, but not including, to back into bytes, for looking up class
// names and for error texts.
std::string TextOf(const std::vector<std::uint32_t>& characters, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (characters[i] & kLoneByte)
            text += static_cast<char>(characters[i] & 0xFF);
        else
            AppendUtf8(text, characters[i]);
    }
    return text;
}

}  // namespace

NamePattern::NamePattern(std::string_view text, LetterCase letterCase)
    : text_(text), ignoreCase_(letterCase == LetterCase::Ignored) {
    const std::vector<std::uint32_t> pattern = CharactersOf(text);
    const auto fail = [&](const std::string& reason) { throw PatternError(text_, reason); };
    using Kind = Element::Kind;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::uint32_t c = pattern[i];
        if (c == '*') {
            elements_.push_back({Kind::AnyRun});
        } else if (c == '?') {
            elements_.push_back({Kind::AnyCharacter});
        } else if (c == '/') {
            elements_.push_back({Kind::Separator});
        } else if (c == '\\') {
            if (++i == pattern.size()) fail("最後の \\ の後に文字がありません");
            // The character after a backslash loses its special meaning, so an escaped * matches
            // only an asterisk.
            elements_.push_back({Kind::Character, ignoreCase_ ? Upper(pattern[i]) : pattern[i]});
        } else if (c == '[') {
            const std::size_t open = i++;
            Set set;
            if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) {
                set.negated = true;
                ++i;
            }
            bool closed = false;
            for (bool first = true; i < pattern.size(); first = false) {
                const std::size_t itemStart = i;
                std::uint32_t low = pattern[i];
                // A ] in first place, also after ! or ^, is a member of the set and does not close
                // it: "[]a]" holds "]" and "a", and "[]" alone is unclosed.
                if (low == ']' && !first) {
                    closed = true;
                    break;
                }
                if (low == '/') fail("[...] の中の / にはどの名前の文字も当たりません");
                if (low == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':') {
                    // Looks for the ":]" that ends the class name. In "[[:digit:]x]" end goes from
                    // 3 to 8, the name is "digit", bit 4 is set, and i moves on to 10, the "x".
                    std::size_t end = i + 2;
                    while (end + 1 < pattern.size() &&
                           !(pattern[end] == ':' && pattern[end + 1] == ']'))
                        ++end;
                    if (end + 1 >= pattern.size()) break;  // unclosed: told below
                    const std::string name = TextOf(pattern, i + 2, end);
                    std::size_t k = 0;
                    while (k < kClasses.size() && kClasses[k].name != name) ++k;
                    if (k == kClasses.size()) fail("文字クラス [:" + name + ":] はありません");
                    set.classes |= static_cast<std::uint16_t>(1u << k);
                    i = end + 2;
                    continue;
                }
                // An escaped character is an ordinary member, even ] or a hyphen. Where the text
                // ends after the backslash, closed is still false and the error after the loop
                // reports it.
                if (low == '\\' && ++i == pattern.size()) break;
                low = pattern[i++];
                std::uint32_t high = low;
                // A hyphen makes a range only when something other than ] follows: "[a-c]" holds a
                // to c, while "[a-]" holds "a" and the hyphen itself.
                if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
                    i += 1;
                    if (pattern[i] == '/') fail("[...] の中の / にはどの名前の文字も当たりません");
                    if (pattern[i] == '\\' && ++i == pattern.size()) break;
                    high = pattern[i++];
                    if (high < low)
                        fail("範囲 " + TextOf(pattern, itemStart, i) + " の両端が逆です");
                }
                // A single character is stored as a range with equal ends, so inSet needs only one
                // kind of test.
                set.ranges.emplace_back(low, high);
            }
            if (!closed)
                fail("[ (" + std::to_string(open + 1) + " 文字目) に対応する ] がありません");
            if (ignoreCase_) {
                // A copy is walked, because adding to set.ranges may move its storage under the
                // loop. "[a-f]" gains A to F beside the range as written. Where raising the ends
                // would turn them round, as in "[Z-a]" (Z to A), nothing is added.
                const auto ranges = set.ranges;
                for (const auto& [low, high] : ranges)
                    if (Upper(low) <= Upper(high)) set.ranges.emplace_back(Upper(low), Upper(high));
                // With letter case ignored, [:lower:] and [:upper:] must each take letters of both
                // cases, which [:alpha:] does.
                if (set.classes & (kLowerClass | kUpperClass)) set.classes |= kAlphaClass;
            }
            // The element refers to its set by index, so the size is read before the set is added.
            elements_.push_back({Kind::OneOf, static_cast<std::uint32_t>(sets_.size())});
            sets_.push_back(std::move(set));
        } else {
            elements_.push_back({Kind::Character, ignoreCase_ ? Upper(c) : c});
        }
    }
}

bool NamePattern::inSet(const Set& set, std::uint32_t character) const {
    const auto holds = [&](std::uint32_t c) {
        for (const auto& [low, high] : set.ranges)
            if (c >= low && c <= high) return true;
        for (std::size_t k = 0; k < kClasses.size(); ++k)
            if ((set.classes & (1u << k)) && kClasses[k].holds(c)) return true;
        return false;
    };
    // Negation applies to the two tries together. Otherwise "[!a]" with letter case ignored could
    // let "a" through on the strength of one of its forms.
    const bool held = holds(character) || (ignoreCase_ && holds(Upper(character)));
    return held != set.negated;
}

bool NamePattern::matchesOne(const Element& element, std::uint32_t character) const {
    using Kind = Element::Kind;
    switch (element.kind) {
        case Kind::Character:
            return element.value == (ignoreCase_ ? Upper(character) : character);
        case Kind::AnyCharacter:
            return true;
        case Kind::OneOf:
            return inSet(sets_[element.value], character);
        // matchesPart deals with runs itself and is given parts that hold no separator, so neither
        // kind is compared with a character.
        case Kind::AnyRun:
        case Kind::Separator:
            break;
    }
    return false;
}

// One part of the path (between slashes) against the elements of one part of
// the pattern: each "*" takes as few characters as it can, and one more each
// time what follows fails, back to the last "*" only (taking more for an
// earlier one can never help).
bool NamePattern::matchesPart(std::size_t element, std::size_t elementEnd,
                              const std::vector<std::uint32_t>& characters, std::size_t from,
                              std::size_t to) const {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // afterRun is the element after the last "*", and runTakenTo the position up to which that "*"
    // has taken characters. For "*ab" against "aab", the "*" first takes none, "b" fails at 1, the
    // "*" takes one character, and "ab" then matches from 1.
    std::size_t afterRun = kNone, runTakenTo = 0;
    std::size_t e = element, c = from;
    while (c < to) {
        if (e < elementEnd && elements_[e].kind == Element::Kind::AnyRun) {
            afterRun = ++e;
            runTakenTo = c;
        } else if (e < elementEnd && matchesOne(elements_[e], characters[c])) {
            ++e;
            ++c;
        } else if (afterRun != kNone) {
            e = afterRun;
            c = ++runTakenTo;
        } else {
            return false;
        }
    }
    while (e < elementEnd && elements_[e].kind == Element::Kind::AnyRun) ++e;
    // When the characters run out, only "*" may be left over, as it can take none: "a*" matches
    // "a", but "a?" does not.
    return e == elementEnd;
}

bool NamePattern::matches(std::string_view path) const {
    const std::vector<std::uint32_t> characters = CharactersOf(path);
    std::size_t element = 0, from = 0;
    for (;;) {
        std::size_t elementEnd = element;
        while (elementEnd < elements_.size() &&
               elements_[elementEnd].kind != Element::Kind::Separator)
            ++elementEnd;
        std::size_t to = from;
        while (to < characters.size() && characters[to] != '/') ++to;
        if (!matchesPart(element, elementEnd, characters, from, to)) return false;
        const bool patternEnds = elementEnd == elements_.size();
        const bool pathEnds = to == characters.size();
        if (patternEnds || pathEnds) return patternEnds && pathEnds;
        // Both go on here, so each steps over its separator to the next part, which may be empty.
        element = elementEnd + 1;
        from = to + 1;
    }
}

}  // namespace quorvane
