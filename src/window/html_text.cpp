/*
 * Small HTML helpers that work on bytes and know tags by name, without checking how they nest. The
 * tag functions expect a view that starts at "<", and DecodeReference one that starts at "&".
 * HtmlPlainText combines them into text with single blanks and a line break between blocks, and
 * the other help code uses them for its own scans.
 */
#include "window/html_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace quorvane::window {
namespace {

// Leaves bytes outside A to Z alone, so UTF-8 sequences survive and the result does not depend on
// a locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void AppendUtf8(std::string& out, std::uint32_t code) {
    // Zero, surrogates and values past the Unicode range have no valid encoding here and become
    // the replacement character U+FFFD.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool EndsABlock(std::string_view tag) {
    static constexpr std::array<std::string_view, 19> kBlocks{
        "p",  "br", "div", "h1", "h2", "h3", "h4",    "h5",  "h6",   "li",
        "ul", "ol", "dl",  "dt", "dd", "tr", "table", "pre", "title"};
    return std::find(kBlocks.begin(), kBlocks.end(), tag) != kBlocks.end();
}

}  // namespace

// The length stays the same, and callers rely on that when they use a position found in the
// lowered copy on the original text.
std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

// The result is a view of the argument's characters, so a caller passing a temporary has to copy
// it within the same expression, as HelpDocument::Parse does.
std::string_view TrimmedBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Gives the same name for opening, closing and self-closing forms: "</H2>" yields "h2" and "<br/>"
// yields "br". IsClosingTag tells them apart.
std::string TagName(std::string_view tag) {
    std::size_t start = 1;
    if (start < tag.size() && tag[start] == '/') ++start;
    std::size_t end = start;
    while (end < tag.size() && tag[end] != '>' && tag[end] != ' ' && tag[end] != '/' &&
           tag[end] != '\t' && tag[end] != '\n' && tag[end] != '\r')
        ++end;
    return AsciiLowered(tag.substr(start, end - start));
}

bool IsClosingTag(std::string_view tag) { return tag.size() > 1 && tag[1] == '/'; }

// Finds an attribute that follows a space and has its value in double quotes. The name must be
// given in lower case, because it is sought in the lowered tag; the value comes from the original
// and keeps its case. References in it are not decoded, and a missing attribute gives an empty
// string, just like an empty one.
std::string AttributeOf(std::string_view tag, std::string_view name) {
    const std::string lowered = AsciiLowered(tag);
    const std::string pattern = " " + std::string(name) + "=\"";
    const std::size_t start = lowered.find(pattern);
    if (start == std::string::npos) return {};
    const std::size_t valueStart = start + pattern.size();
    const std::size_t valueEnd = tag.find('"', valueStart);
    if (valueEnd == std::string_view::npos) return {};
    return std::string(tag.substr(valueStart, valueEnd - valueStart));
}

// Appends the decoded character to out and returns how many characters the reference took, 5 for
// "&amp;". At 0 nothing was appended, and the caller treats the "&" as text.
std::size_t DecodeReference(std::string_view text, std::string& out) {
    const std::size_t end = text.find(';');
    // The limit on the distance keeps an "&" in running text from being paired with a semicolon
    // far behind it.
    if (end == std::string_view::npos || end > 10) return 0;
    const std::string_view name = text.substr(1, end - 1);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed{
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
    for (const auto& [entity, replacement] : kNamed) {
        if (name == entity) {
            out += replacement;
            return end + 1;
        }
    }
    // At least one character must follow the "#", so name[1] can be read next.
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::uint32_t code = 0;
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    for (const char c : digits) {
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (value < 0) return 0;
        // Capped just past the Unicode range, so that many digits cannot overflow the 32 bits;
        // AppendUtf8 then turns the capped value into U+FFFD.
        code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value),
                                       0x110000);
    }
    AppendUtf8(out, code);
    return end + 1;
}

// Blanks are owed and written before the next text, and block tags become one line break however
// many follow each other: "a <b> b</b><p>c" gives "a b" and "c" on two lines.
std::string HtmlPlainText(std::string_view html) {
    std::string out;
    bool blank = false;  // a blank is owed before the next character
    std::size_t i = 0;
    auto put = [&](std::string_view piece) {
        // No blank at the very start or directly after a line break.
        if (blank && !out.empty() && out.back() != '\n') out += ' ';
        blank = false;
        out += piece;
    };
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t close = html.find('>', i);
            if (close == std::string_view::npos) break;
            const std::string_view tag = html.substr(i, close - i + 1);
            const std::string name = TagName(tag);
            if (name == "script" || name == "style") {
                const std::size_t end = AsciiLowered(html.substr(close)).find("</" + name);
                i = end == std::string::npos ? html.size() : close + end;
                continue;
            }
            if (EndsABlock(name)) {
                // A blank owed before a block tag is dropped, so no line ends in one.
                blank = false;
                if (!out.empty() && out.back() != '\n') out += '\n';
            }
            i = close + 1;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            ++i;
        } else if (c == '&') {
            std::string decoded;
            const std::size_t taken = DecodeReference(html.substr(i), decoded);
            // A decoded "&nbsp;" counts as text here, so several in a row are kept and not merged.
            put(taken ? std::string_view(decoded) : std::string_view("&"));
            i += taken ? taken : 1;
        } else {
            put(html.substr(i, 1));
            ++i;
        }
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace quorvane::window
