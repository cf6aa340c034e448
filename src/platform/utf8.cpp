/*
 * Decodes, checks and writes UTF-8. Utf8CharacterAt holds the rules of what is valid, and IsUtf8
 * steps through a text with it, so the two cannot disagree. The replacement of surrogates looks at
 * bytes alone and therefore also takes text that is not valid UTF-8.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

namespace quorvane {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Three bytes at offset that encode a surrogate, U+D800 to U+DFFF.
bool IsEncodedSurrogate(std::string_view text, std::size_t offset) {
    // The size is tested first, so no byte past the end is read. After ED, a second byte from A0
    // up marks a surrogate: ED 9F BF is U+D7FF, ED A0 80 is U+D800.
    return offset + 3 <= text.size() && static_cast<unsigned char>(text[offset]) == 0xED &&
           static_cast<unsigned char>(text[offset + 1]) >= 0xA0 &&
           IsContinuation(static_cast<unsigned char>(text[offset + 1])) &&
           IsContinuation(static_cast<unsigned char>(text[offset + 2]));
}

}  // namespace

// The caller must keep at below text.size(), as the lead byte is read unchecked.
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at, LoneSurrogates surrogates) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length;
    std::uint32_t codePoint;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        // Continuation bytes, C0 and C1, which could only begin overlong forms, and F5 and up,
        // which would pass U+10FFFF.
        return {};
    }
    if (length > text.size() - at) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(next)) return {};
        // E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Two-byte forms need no test here, since the smallest lead, C2, already gives 0x80. E0 80 80
    // is refused as overlong, F4 90 80 80 as 0x110000.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) ||
        codePoint > 0x10FFFF)
        return {};
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF && surrogates == LoneSurrogates::Invalid)
        return {};
    return {codePoint, length};
}

// Surrogates are not refused: they come out in three bytes, which Utf8CharacterAt reads back only
// with LoneSurrogates::Allowed.
void AppendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsUtf8(std::string_view text, LoneSurrogates surrogates) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharacterAt(text, i, surrogates).length;
        // Without this return a length of 0 would keep the loop in place for ever.
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string WithLoneSurrogatesReplaced(std::string_view text) {
    // Nearly every text has no such bytes: one quick look first.
    if (text.empty() || !std::memchr(text.data(), 0xED, text.size())) return std::string(text);
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (IsEncodedSurrogate(text, i)) {
            shown += kReplacement;
            // Three bytes give way to three, so the result is as long as the text and the reserve
            // is exact.
            i += 3;
        } else {
            shown += text[i++];
        }
    }
    return shown;
}

}  // namespace quorvane
