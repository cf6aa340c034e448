/*
 * Upper-cases text one UTF-8 character at a time, mapping ASCII directly and the rest through
 * UpperCaseOf.
 */
#include "platform/letter_case.h"

#include "platform/utf8.h"

namespace quorvane {

std::string UpperCased(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = Utf8CharacterAt(text, i);
        // Undecodable input moves on by one byte; adding the zero length would loop forever.
        if (c.length == 0) {
            upper += text[i++];
            continue;
        }
        if (c.codePoint < 0x80) {
            const char byte = text[i];
            upper += byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
        } else {
            AppendUtf8(upper, UpperCaseOf(c.codePoint));
        }
        i += c.length;
    }
    return upper;
}

}  // namespace quorvane
