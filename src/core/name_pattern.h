#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A shell pattern for file names and relative paths, read as fnmatch reads
// one with FNM_PATHNAME: "*" stands for any run of characters, "?" for any
// one character, "[...]" for one character of a set ("[a-z]" a range,
// "[[:digit:]]" a class of ASCII characters, "!" or "^" first for the
// characters not in it, "]" first for itself), and "\" takes the next
// character as it is. None of them stands for "/", so "sub/*.log" matches
// the files directly in sub and "*.log" no path with a "/". Characters are
// UTF-8 code points; a byte that is no UTF-8 stands for itself. A leading "."
// is an ordinary character: hidden files take part like any other.
class NamePattern {
  public:
    enum class LetterCase : bool { Matters, Ignored };

    // Throws PatternError for a pattern written wrong: a "[" without its
    // "]", a "\" at the end, a range whose ends are the wrong way round, a
    // class that does not exist, or a "/" inside "[...]", which no character
    // of a name can match.
    explicit NamePattern(std::string_view text, LetterCase letterCase = LetterCase::Matters);

    bool matches(std::string_view path) const;
    const std::string& text() const { return text_; }

  private:
    struct Set {
        bool negated = false;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // single characters too
        std::uint16_t classes = 0;                                    // bits of kClasses
    };
    struct Element {
        enum class Kind : std::uint8_t { Character, AnyCharacter, AnyRun, Separator, OneOf };
        Kind kind;
        std::uint32_t value = 0;  // the character, or the index of the set
    };

    bool matchesPart(std::size_t element, std::size_t elementEnd,
                     const std::vector<std::uint32_t>& characters, std::size_t from,
                     std::size_t to) const;
    bool matchesOne(const Element& element, std::uint32_t character) const;
    bool inSet(const Set& set, std::uint32_t character) const;

    std::string text_;
    bool ignoreCase_ = false;
    std::vector<Element> elements_;
    std::vector<Set> sets_;
};

}  // namespace quorvane
