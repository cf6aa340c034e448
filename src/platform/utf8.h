#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Version values keep a UTF-16 unit that has no partner: it is written as
// UTF-8 writes a code point, in three bytes (ED A0 80 to ED BF BF), so that
// values that differ only there still differ. Strict UTF-8 has no such bytes.
enum class LoneSurrogates { Invalid, Allowed };

// Whether the bytes are UTF-8: no overlong form, nothing past U+10FFFF, and
// an encoded surrogate only where allowed.
bool IsUtf8(std::string_view text, LoneSurrogates surrogates = LoneSurrogates::Invalid);

// The text as it is shown: each encoded surrogate becomes U+FFFD, every other
// byte stays.
std::string WithLoneSurrogatesReplaced(std::string_view text);

}  // namespace quorvane
