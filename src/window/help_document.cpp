#include "window/help_document.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/file_handle.h"

namespace quorvane::window {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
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

// Decodes the character reference at text[0] ('&'); how many bytes it took,
// 0 when it is none.
std::size_t DecodeReference(std::string_view text, std::string& out) {
    const std::size_t end = text.find(';');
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
        code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value),
                                       0x110000);
    }
    AppendUtf8(out, code);
    return end + 1;
}

bool EndsABlock(std::string_view tag) {
    static constexpr std::array<std::string_view, 19> kBlocks{
        "p",  "br", "div", "h1", "h2", "h3", "h4",    "h5",  "h6",   "li",
        "ul", "ol", "dl",  "dt", "dd", "tr", "table", "pre", "title"};
    return std::find(kBlocks.begin(), kBlocks.end(), tag) != kBlocks.end();
}

// A tag's name in lower case, without "/" and attributes.
std::string TagName(std::string_view tag) {
    std::size_t start = 1;
    if (start < tag.size() && tag[start] == '/') ++start;
    std::size_t end = start;
    while (end < tag.size() && tag[end] != '>' && tag[end] != ' ' && tag[end] != '/' &&
           tag[end] != '\t' && tag[end] != '\n' && tag[end] != '\r')
        ++end;
    return AsciiLowered(tag.substr(start, end - start));
}

// The value of an attribute written name="value" inside a tag.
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

struct Heading {
    int level;
    std::string anchor;
    std::string title;
    std::size_t start;  // of its opening tag
};

std::vector<Heading> HeadingsOf(std::string_view html) {
    std::vector<Heading> headings;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        const std::size_t close = html.find('>', at);
        if (close == std::string_view::npos) break;
        const std::string_view tag = html.substr(at, close - at + 1);
        const std::string name = TagName(tag);
        if ((name == "h2" || name == "h3") && tag[1] != '/') {
            const std::string closing = "</" + name + ">";
            const std::size_t end = AsciiLowered(html.substr(close)).find(closing);
            const std::string anchor = AttributeOf(tag, "id");
            if (end != std::string::npos && !anchor.empty()) {
                headings.push_back(
                    {name == "h2" ? 2 : 3, anchor,
                     std::string(Trimmed(HtmlPlainText(html.substr(close + 1, end - 1)))), at});
                at = close + end + closing.size();
                continue;
            }
        }
        at = close + 1;
    }
    return headings;
}

}  // namespace

std::string HtmlPlainText(std::string_view html) {
    std::string out;
    bool blank = false;  // a blank is owed before the next character
    std::size_t i = 0;
    auto put = [&](std::string_view piece) {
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

HelpDocument HelpDocument::Parse(std::string html) {
    HelpDocument document;
    document.html_ = std::move(html);
    const std::string_view text = document.html_;
    const std::string lowered = AsciiLowered(text);
    const std::size_t titleTag = lowered.find("<title>");
    if (titleTag != std::string::npos) {
        const std::size_t start = titleTag + 7;
        const std::size_t end = lowered.find("</title>", start);
        if (end != std::string::npos)
            document.title_ = std::string(Trimmed(HtmlPlainText(text.substr(start, end - start))));
    }
    const std::vector<Heading> headings = HeadingsOf(text);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const Heading& heading = headings[i];
        document.keywords_.push_back({heading.title, heading.anchor});
        if (heading.level != 2) continue;
        std::size_t end = text.size();
        for (std::size_t j = i + 1; j < headings.size(); ++j) {
            if (headings[j].level == 2) {
                end = headings[j].start;
                break;
            }
        }
        document.sections_.push_back(
            {heading.anchor, heading.title,
             HtmlPlainText(text.substr(heading.start, end - heading.start))});
    }
    std::stable_sort(document.keywords_.begin(), document.keywords_.end(),
                     [](const HelpKeyword& x, const HelpKeyword& y) { return x.title < y.title; });
    return document;
}

std::optional<HelpDocument> HelpDocument::Load(const std::string& path) {
    SystemError error;
    const FileHandle file = OpenRegularFileForReading(path, error);
    if (!file.valid()) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const auto got = file.read(buffer, sizeof buffer, error);
        if (!got) return std::nullopt;
        if (*got == 0) break;
        text.append(buffer, *got);
    }
    return Parse(std::move(text));
}

std::vector<const HelpSection*> HelpDocument::search(std::string_view words) const {
    std::vector<const HelpSection*> found;
    const std::string wanted = AsciiLowered(Trimmed(words));
    if (wanted.empty()) return found;
    for (const HelpSection& section : sections_)
        if (AsciiLowered(section.text).find(wanted) != std::string::npos) found.push_back(&section);
    return found;
}

}  // namespace quorvane::window
