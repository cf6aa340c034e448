/*
 * Converts text between code page 932 and UTF-8, by way of UTF-16 and the system's own tables. The
 * two directions treat what cannot be converted differently: invalid bytes make the whole decoding
 * give nullopt, while a character the code page lacks is written as "?" and reported through a
 * flag. Long texts go through in pieces whose results are appended in order.
 */
#include "platform/text_encoding.h"

#include <algorithm>
#include <climits>
#include <system_error>

#include "platform/win32/wide_text.h"

namespace quorvane {
namespace {

constexpr UINT kCodePage932 = 932;
// The conversion counts in int; a line end is never part of a pair, so a
// longer text is converted a piece at a time, cut after one.
constexpr std::size_t kPiece = std::size_t{1} << 24;

// Decodes one piece with two calls, the first of which only measures. The piece must not be empty,
// since the system refuses a size of 0; the caller's loop sees to that.
std::optional<std::wstring> WideOf(std::string_view piece) {
    const int size = static_cast<int>(piece.size());
    const int length =
        MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, piece.data(), size, nullptr, 0);
    if (length == 0) {
        if (GetLastError() == ERROR_NO_UNICODE_TRANSLATION) return std::nullopt;
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "code page 932 cannot be converted");
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, piece.data(), size, wide.data(),
                        length);
    return wide;
}

}  // namespace

std::optional<std::string> SystemUtf8FromCodePage932(std::string_view text) {
    std::string utf8;
    while (!text.empty()) {
        std::size_t take = text.size();
        if (take > kPiece) {
            const std::size_t lineEnd = text.substr(0, kPiece).rfind('\n');
            // Without a line end to cut after, the piece grows to as much as an int can count.
            take = lineEnd != std::string_view::npos ? lineEnd + 1
                                                     : std::min<std::size_t>(take, INT_MAX);
        }
        const auto wide = WideOf(text.substr(0, take));
        if (!wide) return std::nullopt;
        utf8 += win32::Utf8(*wide);
        text.remove_prefix(take);
    }
    return utf8;
}

// Sets replaced but never clears it, so the caller must start it at false and can carry it over
// several calls.
std::string SystemCodePage932FromUtf8(std::string_view utf8, bool& replaced) {
    std::string out;
    while (!utf8.empty()) {
        std::size_t take = utf8.size();
        if (take > kPiece) {
            const std::size_t lineEnd = utf8.substr(0, kPiece).rfind('\n');
            // Without a line end, the cut steps back to the start of a character: if one of three
            // bytes begins at 16,777,215, take drops from 16,777,216 to that, and the character
            // goes whole into the next piece.
            take = lineEnd != std::string_view::npos ? lineEnd + 1 : kPiece;
            while (take > 1 && (static_cast<unsigned char>(utf8[take]) & 0xC0) == 0x80) --take;
        }
        const std::wstring wide = win32::Wide(utf8.substr(0, take));
        utf8.remove_prefix(take);
        if (wide.empty()) continue;
        // No best fit: a character the code page lacks is a "?" that tells,
        // not a look-alike that passes unnoticed.
        const int size = static_cast<int>(wide.size());
        BOOL usedDefault = FALSE;
        const int length = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide.data(),
                                               size, nullptr, 0, "?", &usedDefault);
        if (length == 0)
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "code page 932 cannot be written");
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(length));
        WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide.data(), size, out.data() + at,
                            length, "?", &usedDefault);
        if (usedDefault) replaced = true;
    }
    return out;
}

}  // namespace quorvane
