#include "platform/text_encoding.h"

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

}  // namespace quorvane
