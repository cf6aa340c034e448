/*
 * Derives what the help window needs from the HTML text: drawable blocks, the title, sections to
 * search and a sorted keyword index. Load reads the file and hands its text to Parse, which scans
 * for headings once and cuts the sections and keywords from that list. The results are copies of
 * the text, apart from those of search, which point into the document.
 */
#include "window/help_document.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/file_handle.h"
#include "window/html_text.h"

namespace quorvane::window {
namespace {

struct Heading {
    int level;
    std::string anchor;
    std::string title;
    std::size_t start;  // of its opening tag
};

// Collects h2 and h3 elements in document order. One without an id or a closing tag is passed
// over, so it gives no keyword and does not end a section.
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
            // The offset counts from the ">" of the opening tag. In <h2 id="a">Copy</h2> close is
            // 10 and end is 5, so the title is the 4 characters from 11 on, and the scan resumes
            // at 20, after the closing tag.
            const std::size_t end = AsciiLowered(html.substr(close)).find(closing);
            const std::string anchor = AttributeOf(tag, "id");
            if (end != std::string::npos && !anchor.empty()) {
                headings.push_back(
                    {name == "h2" ? 2 : 3, anchor,
                     std::string(TrimmedBlanks(HtmlPlainText(html.substr(close + 1, end - 1)))),
                     at});
                at = close + end + closing.size();
                continue;
            }
        }
        at = close + 1;
    }
    return headings;
}

}  // namespace

HelpDocument HelpDocument::Parse(std::string html) {
    HelpDocument document;
    document.html_ = std::move(html);
    // Views the stored string, since html has been moved from.
    const std::string_view text = document.html_;
    document.blocks_ = HelpBlocksOf(text);
    // The lowered copy finds the tags in either case; its offsets are then used on the original,
    // which keeps the title's own letters.
    const std::string lowered = AsciiLowered(text);
    const std::size_t titleTag = lowered.find("<title>");
    if (titleTag != std::string::npos) {
        const std::size_t start = titleTag + 7;
        const std::size_t end = lowered.find("</title>", start);
        if (end != std::string::npos)
            document.title_ =
                std::string(TrimmedBlanks(HtmlPlainText(text.substr(start, end - start))));
    }
    const std::vector<Heading> headings = HeadingsOf(text);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const Heading& heading = headings[i];
        document.keywords_.push_back({heading.title, heading.anchor});
        // A third-level heading becomes a keyword, but its text stays in the section of the h2
        // before it.
        if (heading.level != 2) continue;
        // The last section runs to the end of the document; the others stop at the opening tag of
        // the next h2.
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
    // The stable sort leaves headings with equal titles in document order.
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
        // A read error part of the way through gives nothing, rather than a document cut short.
        if (!got) return std::nullopt;
        if (*got == 0) break;
        text.append(buffer, *got);
    }
    return Parse(std::move(text));
}

// The words are matched as one string, not one by one, and a section's text includes its heading.
// The pointers lead into sections_ and must not outlive this document.
std::vector<const HelpSection*> HelpDocument::search(std::string_view words) const {
    std::vector<const HelpSection*> found;
    const std::string wanted = AsciiLowered(TrimmedBlanks(words));
    // An empty string would be found in every section.
    if (wanted.empty()) return found;
    for (const HelpSection& section : sections_)
        if (AsciiLowered(section.text).find(wanted) != std::string::npos) found.push_back(&section);
    return found;
}

}  // namespace quorvane::window
