/*
 * Turns UTF-16 units into UTF-8, holding a high surrogate back until the next unit or take()
 * settles it. Zero can mean "none pending" because it is no surrogate.
 */
#include "version_resource/utf16.h"

namespace quorvane {
namespace {

bool IsHigh(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void Utf8FromUtf16::appendCodePoint(std::uint32_t cp) {
    if (cp < 0x80) {
        out_ += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out_ += static_cast<char>(0xC0 | (cp >> 6));
        out_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Lone surrogates also land here: 0xD800 becomes ED A0 80.
        out_ += static_cast<char>(0xE0 | (cp >> 12));
        out_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out_ += static_cast<char>(0xF0 | (cp >> 18));
        out_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out_ += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void Utf8FromUtf16::appendSlow(std::uint16_t unit) {
    if (pendingHigh_) {
        if (IsLow(unit)) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendCodePoint(0x10000 + ((pendingHigh_ - 0xD800u) << 10) + (unit - 0xDC00u));
            pendingHigh_ = 0;
            return;
        }
        // The unpaired high goes out first to keep the order; the current unit, perhaps another
        // high, is then handled below.
        appendCodePoint(pendingHigh_);
        pendingHigh_ = 0;
    }
    if (IsHigh(unit))
        pendingHigh_ = unit;
    else
        appendCodePoint(unit);
}

std::string Utf8FromUtf16::take() {
    if (pendingHigh_) {
        appendCodePoint(pendingHigh_);
        pendingHigh_ = 0;
    }
    return std::move(out_);
}

}  // namespace quorvane
