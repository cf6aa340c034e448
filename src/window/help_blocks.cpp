/*
 * Turns HTML into a flat list of styled blocks in one pass, without building a tree. The reader
 * keeps at most one open block: block tags close it and may start another, style tags change
 * counters and the link that later text is given, and text goes through put into spans. A blank is
 * not written when it is read but owed until more text follows, which merges runs of blanks and
 * drops those at a block's edges. finish trims the open block and stores it unless it is empty.
 */
#include "window/help_blocks.h"

#include <optional>

#include "window/html_text.h"

namespace quorvane::window {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the body's tags and text into blocks.
class BlockReader {
  public:
    std::vector<HelpBlock> read(std::string_view html) {
        std::size_t i = 0;
        while (i < html.size()) {
            if (html[i] == '<') {
                if (html.substr(i, 4) == "<!--") {
                    const std::size_t end = html.find("-->", i + 4);
                    // A comment without an end swallows the rest of the document.
                    i = end == std::string_view::npos ? html.size() : end + 3;
                    continue;
                }
                const std::size_t close = html.find('>', i);
                // A "<" that is never closed ends the reading; the block open at that point is
                // still stored by the finish below.
                if (close == std::string_view::npos) break;
                i = tag(html, i, close);
            } else if (html[i] == '&') {
                std::string decoded;
                const std::size_t taken = DecodeReference(html.substr(i), decoded);
                // An "&" that starts no known reference stays as text, and reading goes on one
                // character later.
                put(taken ? decoded : std::string("&"));
                i += taken ? taken : 1;
            } else if (IsBlank(html[i]) && !preformatted_) {
                blankOwed_ = true;
                ++i;
            } else {
                // Takes a whole run at once. In preformatted text blanks belong to the run and are
                // kept as they are; elsewhere they end it.
                std::size_t end = i;
                while (end < html.size() && html[end] != '<' && html[end] != '&' &&
                       (preformatted_ || !IsBlank(html[end])))
                    ++end;
                put(std::string(html.substr(i, end - i)));
                i = end;
            }
        }
        finish();
        // The blocks are moved out, so a reader serves for one document; HelpBlocksOf makes a new
        // one for each call.
        return std::move(blocks_);
    }

  private:
    // Handles the tag from html[at] to html[close] ('>'); where to read on.
    std::size_t tag(std::string_view html, std::size_t at, std::size_t close) {
        const std::string_view text = html.substr(at, close - at + 1);
        const std::string name = TagName(text);
        const bool closing = IsClosingTag(text);
        // What the head, scripts and styles hold is no text of the body.
        if (!closing &&
            (name == "head" || name == "script" || name == "style" || name == "title")) {
            // The search starts at close, so end is an offset from there. Lowering keeps the
            // length, and the offset therefore fits the original text as well.
            const std::size_t end = AsciiLowered(html.substr(close)).find("</" + name);
            if (end == std::string::npos) return html.size();
            const std::size_t after = html.find('>', close + end);
            return after == std::string_view::npos ? html.size() : after + 1;
        }
        // The digit test keeps "hr" out, which also has two letters and starts with "h".
        if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            finish();
            if (!closing) start(HelpBlockKind::Heading, name[1] - '0', AttributeOf(text, "id"));
        } else if (name == "p" || name == "dt" || name == "dd" || name == "tr") {
            finish();
            if (!closing) start(HelpBlockKind::Paragraph, 0, {});
        } else if (name == "ul" || name == "ol") {
            finish();
            depth_ += closing ? -1 : 1;
            // A surplus closing tag must not make the depth negative, or the items of the next
            // list would get too low a level.
            if (depth_ < 0) depth_ = 0;
        } else if (name == "li") {
            finish();
            // An item outside any list counts as outermost. In a list within a list depth_ is 2,
            // and so is the item's level.
            if (!closing) start(HelpBlockKind::ListItem, depth_ > 0 ? depth_ : 1, {});
        } else if (name == "pre") {
            finish();
            preformatted_ = !closing;
            if (!closing) start(HelpBlockKind::Preformatted, 0, {});
        } else if (name == "br") {
            // Uses append and not put, so that an owed blank is dropped instead of standing before
            // the line break. Outside a block the break has no effect.
            if (current_) append("\n");
            blankOwed_ = false;
        } else if (name == "code" || name == "kbd" || name == "samp" || name == "tt") {
            // Counted rather than switched, so that a kbd inside a code element does not end the
            // code style when it closes.
            code_ += closing ? -1 : 1;
        } else if (name == "b" || name == "strong") {
            strong_ += closing ? -1 : 1;
        } else if (name == "a") {
            link_ = closing ? std::string() : AttributeOf(text, "href");
        } else if (name == "div" || name == "body" || name == "html" || name == "table" ||
                   name == "dl" || name == "section") {
            finish();
        }
        return close + 1;
    }

    // Replaces current_ without storing it, so callers finish the open block first.
    void start(HelpBlockKind kind, int level, std::string anchor) {
        current_ = HelpBlock{kind, level, std::move(anchor), {}};
        blankOwed_ = false;
    }

    // Text, in a block of its own when it stands outside any.
    void put(const std::string& text) {
        if (!current_) start(HelpBlockKind::Paragraph, 0, {});
        auto& spans = current_->spans;
        // No blank is written at the start of a block or after a line break.
        const bool blank = blankOwed_ && !spans.empty() && !spans.back().text.empty() &&
                           spans.back().text.back() != '\n';
        blankOwed_ = false;
        // A blank between two styles goes with the plain text beside it.
        if (blank && Plain(style()) && !Plain(spans.back())) {
            append(" " + text);
            return;
        }
        if (blank) spans.back().text += ' ';
        append(text);
    }

    HelpSpan style() const { return {{}, code_ > 0, strong_ > 0, link_}; }
    static bool Plain(const HelpSpan& span) {
        return !span.code && !span.strong && span.link.empty();
    }

    // Extends the last span while the style is unchanged and starts a new one otherwise, so
    // neighbouring text of one style stays in one span. Needs an open block.
    void append(const std::string& text) {
        const HelpSpan style = this->style();
        auto& spans = current_->spans;
        if (spans.empty() || spans.back().code != style.code ||
            spans.back().strong != style.strong || spans.back().link != style.link)
            spans.push_back(style);
        spans.back().text += text;
    }

    void finish() {
        blankOwed_ = false;
        if (!current_) return;
        HelpBlock block = std::move(*current_);
        current_.reset();
        if (block.kind != HelpBlockKind::Preformatted) {
            // Trailing blanks and line breaks may reach over several spans, so a span that becomes
            // empty is removed and the one before it is trimmed in turn. A paragraph holding just
            // a "&nbsp;" ends up empty and is not stored.
            while (!block.spans.empty()) {
                std::string& last = block.spans.back().text;
                while (!last.empty() && (last.back() == ' ' || last.back() == '\n'))
                    last.pop_back();
                if (!last.empty()) break;
                block.spans.pop_back();
            }
        }
        if (!block.text().empty()) blocks_.push_back(std::move(block));
    }

    std::vector<HelpBlock> blocks_;
    // The block being filled; empty between blocks, where the next text opens a paragraph.
    std::optional<HelpBlock> current_;
    int depth_ = 0;
    int code_ = 0;
    int strong_ = 0;
    std::string link_;
    bool preformatted_ = false;
    // Blanks were read but not yet written; put decides whether they become a space.
    bool blankOwed_ = false;
};

}  // namespace

std::string HelpBlock::text() const {
    std::string joined;
    for (const HelpSpan& span : spans) joined += span.text;
    return joined;
}

std::vector<HelpBlock> HelpBlocksOf(std::string_view html) { return BlockReader().read(html); }

}  // namespace quorvane::window
