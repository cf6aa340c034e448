#include "platform/text_encoding.h"

#include <algorithm>

#include "platform/utf8.h"

namespace quorvane {
namespace {

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Bytes that no character of the code page begins with. Windows maps them
// all the same (0x80 to U+0080, the others into the private use area), glibc
// refuses them: refused on both systems, a file reads alike on either.
bool IsNoCharacter(unsigned char byte) { return byte == 0x80 || byte == 0xA0 || byte >= 0xFD; }

}  // namespace

std::optional<std::string> Utf8FromCodePage932(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(byte))
            ++i;  // the second byte of a pair may be 0x80 or 0xA0; the system checks it
        else if (IsNoCharacter(byte))
            return std::nullopt;
    }
    return SystemUtf8FromCodePage932(text);
}

std::string CodePage932FromUtf8(std::string_view text, bool& replaced) {
    // A character past U+FFFF is never in the code page: one "?" on either
    // system (Windows would give one for each half of its UTF-16 pair).
    const bool beyondPlaneZero = text.find_first_of("\xF0\xF1\xF2\xF3\xF4") != text.npos;
    if (IsUtf8(text) && !beyondPlaneZero) return SystemCodePage932FromUtf8(text, replaced);
    // A name that is no UTF-8 (Linux allows it) has no character to convert.
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = Utf8CharacterAt(text, at);
        if (character.length == 0 || character.codePoint > 0xFFFF) {
            utf8 += '?';
            replaced = true;
            at += std::max<std::size_t>(character.length, 1);
        } else {
            utf8.append(text.substr(at, character.length));
            at += character.length;
        }
    }
    return SystemCodePage932FromUtf8(utf8, replaced);
}

}  // namespace quorvane
