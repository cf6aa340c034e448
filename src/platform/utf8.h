#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// Version values keep a UTF-16 unit that has no partner: it is written as
// UTF-8 writes a code point, in three bytes (ED A0 80 to ED BF BF), so that
// values that differ only there still differ. Strict UTF-8 has no such bytes.
enum class LoneSurrogates { Invalid, Allowed };

// One character of UTF-8 text: its code point and the bytes it takes.
struct Utf8Character {
    std::uint32_t codePoint = 0;
    std::size_t length = 0;  // 0: the bytes there are no UTF-8
};

// The character that starts at text[at]. Its length is 0 where the bytes are
// no UTF-8: a continuation byte without a lead, a sequence cut short, an
// overlong form, a value past U+10FFFF, or an encoded surrogate unless allowed.
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at,
                              LoneSurrogates surrogates = LoneSurrogates::Invalid);

// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void AppendUtf8(std::string& text, std::uint32_t codePoint);

// Whether the bytes are UTF-8: no overlong form, nothing past U+10FFFF, and
// an encoded surrogate only where allowed.
bool IsUtf8(std::string_view text, LoneSurrogates surrogates = LoneSurrogates::Invalid);

// The text as it is shown: each encoded surrogate becomes U+FFFD, every other
// byte stays.
std::string WithLoneSurrogatesReplaced(std::string_view text);

}  // namespace quorvane
