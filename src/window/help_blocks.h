#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::window {

// A run of text in one style.
struct HelpSpan {
    std::string text;
    bool code = false;    // a command, key or file name (<code>, <kbd>)
    bool strong = false;  // <b>, <strong>
    std::string link;     // where a link leads (its href), empty for none
    bool operator==(const HelpSpan&) const = default;
};

enum class HelpBlockKind { Heading, Paragraph, ListItem, Preformatted };

// One block of the help document as a view draws it: a heading, a paragraph,
// an item of a list or preformatted lines. Blanks are made one, except in
// preformatted lines; a line break inside a block is a "\n".
struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    int level = 0;       // a heading's level (1 to 6), a list item's depth (1 outermost)
    std::string anchor;  // a heading's id
    std::vector<HelpSpan> spans;

    std::string text() const;
    bool operator==(const HelpBlock&) const = default;
};

// The blocks of an HTML document's body, in document order; the head (its
// title) and scripts are no part of them, and blocks without text are left
// out.
std::vector<HelpBlock> HelpBlocksOf(std::string_view html);

}  // namespace quorvane::window
