/*
 * Fills a rich edit control with help blocks and follows the links among them. show joins all text
 * first and notes where each block starts, then selects range after range to format it, recording
 * headings and links by character position. scrollTo and notify rely on those positions, so they
 * hold only for the text last shown. attach must come before the other calls that reach the
 * control.
 */
#include "win32_view/help_text.h"

#include <richedit.h>

#include "platform/win32/wide_text.h"
#include "win32_view/dpi.h"
#include "win32_view/fonts.h"

namespace quorvane::win32_view {
namespace {

using window::HelpBlockKind;

// Twips (1/1440 inch) of a length in pixels at 96 DPI.
constexpr LONG Twips(int pixelsAt96) { return pixelsAt96 * 15; }

// The body's character height in pixels at 96 DPI, and the headings' by level.
constexpr int kBodyPixels = 12;
// Level 1 and below give 20, level 2 gives 16, deeper levels 14.
int HeadingPixels(int level) { return level <= 1 ? 20 : level == 2 ? 16 : 14; }

// From 0 to -1 selects the whole text; equal ends only set the caret.
void Select(HWND control, long start, long end) {
    CHARRANGE range{start, end};
    SendMessageW(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

CHARFORMAT2W BodyFormat(int pixelsAt96, UINT dpi) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    // Bold, underline and link are in the mask but not in the effects, so applying this format
    // also clears them.
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR | CFM_UNDERLINE | CFM_LINK;
    format.dwEffects = CFE_AUTOCOLOR;
    // The rich edit control measures twips by the screen's DPI; the window's
    // own DPI may be another.
    const HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Twelve pixels are 180 twips; for a window at 144 DPI on a screen measured at 96 they become
    // 270, which the control draws at 18 pixels.
    format.yHeight = MulDiv(Twips(pixelsAt96), static_cast<int>(dpi), screenDpi);
    lstrcpynW(format.szFaceName, WindowFace().c_str(), LF_FACESIZE);
    return format;
}

PARAFORMAT2 ParagraphFormat(const window::HelpBlock& block) {
    PARAFORMAT2 format{};
    format.cbSize = sizeof format;
    // Fields named here but left at zero are reset, so a paragraph keeps no bullet or indent from
    // before.
    format.dwMask = PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_STARTINDENT | PFM_OFFSET |
                    PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB;
    switch (block.kind) {
        case HelpBlockKind::Heading:
            format.dySpaceBefore = Twips(block.level <= 2 ? 14 : 8);
            format.dySpaceAfter = Twips(4);
            break;
        case HelpBlockKind::ListItem:
            format.wNumbering = PFN_BULLET;
            format.wNumberingTab = static_cast<WORD>(Twips(14));
            // Each level moves the bullet in by 16 pixels: level 1 starts at 8, level 2 at 24. The
            // offset below lets wrapped lines hang under the text, not under the bullet.
            format.dxStartIndent = Twips(8 + 16 * (block.level - 1));
            format.dxOffset = Twips(14);
            format.dySpaceAfter = Twips(2);
            break;
        case HelpBlockKind::Paragraph:
        case HelpBlockKind::Preformatted:
            format.dySpaceAfter = Twips(6);
            break;
    }
    return format;
}

// The text a block shows: a line break inside it as the control's own.
std::wstring Shown(const std::string& text) {
    std::wstring shown = win32::Wide(text);
    // A vertical tab breaks the line without ending the paragraph. One character replaces one, so
    // lengths and positions stay the same.
    for (wchar_t& c : shown)
        if (c == L'\n') c = L'\v';
    return shown;
}

}  // namespace

void HelpText::attach(HWND richEdit) {
    control_ = richEdit;
    // Without this mask the control sends no EN_LINK, and notify would never see a click.
    SendMessageW(control_, EM_SETEVENTMASK, 0, ENM_LINK);
    // Addresses in the text are not turned into links by the control; only the spans that show
    // marks are.
    SendMessageW(control_, EM_AUTOURLDETECT, FALSE, 0);
}

void HelpText::showText(const std::string& text) {
    // Positions from an earlier document would point into the wrong text.
    headings_.clear();
    links_.clear();
    SetWindowTextW(control_, win32::Wide(text).c_str());
}

void HelpText::show(const std::vector<window::HelpBlock>& blocks, UINT dpi) {
    headings_.clear();
    links_.clear();
    // The whole text at once, one paragraph a block; then each range its form.
    std::wstring text;
    std::vector<long> starts;
    for (const window::HelpBlock& block : blocks) {
        // A lone carriage return is one character both here and in the control, so the positions
        // counted here match its own. "Intro" and "Usage" give starts 0 and 6.
        if (!text.empty()) text += L'\r';
        starts.push_back(static_cast<long>(text.size()));
        for (const window::HelpSpan& span : block.spans) text += Shown(span.text);
    }
    // Keeps the control from repainting at each of the many selections and formats below.
    SendMessageW(control_, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(control_, text.c_str());

    const CHARFORMAT2W body = BodyFormat(kBodyPixels, dpi);
    // The body format goes on everything first; headings and spans then override it in their
    // ranges.
    Select(control_, 0, -1);
    SendMessageW(control_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&body));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const window::HelpBlock& block = blocks[i];
        long at = starts[i];
        // The end leaves out the paragraph mark before the next block: with starts 0 and 6, the
        // first block ends at 5.
        const long end = i + 1 < starts.size() ? starts[i + 1] - 1 : static_cast<long>(text.size());
        Select(control_, at, end);
        PARAFORMAT2 paragraph = ParagraphFormat(block);
        SendMessageW(control_, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
        if (block.kind == HelpBlockKind::Heading) {
            // Set before the spans, whose own formats must win inside the heading.
            CHARFORMAT2W heading = BodyFormat(HeadingPixels(block.level), dpi);
            heading.dwEffects |= CFE_BOLD;
            SendMessageW(control_, EM_SETCHARFORMAT, SCF_SELECTION,
                         reinterpret_cast<LPARAM>(&heading));
            if (!block.anchor.empty()) headings_.emplace_back(block.anchor, at);
        }
        for (const window::HelpSpan& span : block.spans) {
            const long spanEnd = at + static_cast<long>(Shown(span.text).size());
            // Plain spans keep the format their block already has.
            if (span.code || span.strong || !span.link.empty()) {
                // Starts from the size of the block, as the form replaces face, size and effects
                // together; a link in a heading stays as large as the heading.
                CHARFORMAT2W form = BodyFormat(
                    block.kind == HelpBlockKind::Heading ? HeadingPixels(block.level) : kBodyPixels,
                    dpi);
                if (span.code || block.kind == HelpBlockKind::Preformatted)
                    lstrcpynW(form.szFaceName, ResultFace().c_str(), LF_FACESIZE);
                if (span.strong || block.kind == HelpBlockKind::Heading) form.dwEffects |= CFE_BOLD;
                if (!span.link.empty()) {
                    // The automatic colour has to go, or the control would ignore the link colour
                    // set next.
                    form.dwEffects = (form.dwEffects & ~CFE_AUTOCOLOR) | CFE_LINK | CFE_UNDERLINE;
                    form.crTextColor = GetSysColor(COLOR_HOTLIGHT);
                    links_.push_back({CHARRANGE{at, spanEnd}, span.link});
                }
                Select(control_, at, spanEnd);
                SendMessageW(control_, EM_SETCHARFORMAT, SCF_SELECTION,
                             reinterpret_cast<LPARAM>(&form));
            }
            at = spanEnd;
        }
        if (block.kind == HelpBlockKind::Preformatted) {
            // Covers the whole block, so its plain spans get the monospaced face as well.
            CHARFORMAT2W form = BodyFormat(kBodyPixels, dpi);
            lstrcpynW(form.szFaceName, ResultFace().c_str(), LF_FACESIZE);
            Select(control_, starts[i], end);
            SendMessageW(control_, EM_SETCHARFORMAT, SCF_SELECTION,
                         reinterpret_cast<LPARAM>(&form));
        }
    }
    Select(control_, 0, 0);
    SendMessageW(control_, WM_SETREDRAW, TRUE, 0);
    // What changed while drawing was off has not been painted, so the whole control is drawn anew.
    InvalidateRect(control_, nullptr, TRUE);
    // Scrolls up by the number of lines above the view, which brings the first line to the top.
    SendMessageW(control_, EM_LINESCROLL, 0, -SendMessageW(control_, EM_GETFIRSTVISIBLELINE, 0, 0));
}

// When two headings share an anchor, the first one in the document is found.
std::optional<long> HelpText::positionOf(const std::string& anchor) const {
    for (const auto& [name, at] : headings_)
        if (name == anchor) return at;
    return std::nullopt;
}

bool HelpText::scrollTo(const std::string& anchor) {
    const std::optional<long> at = positionOf(anchor);
    if (!at) return false;
    // By pixels, not lines: the headings' lines are taller than the others.
    POINTL shown{};
    SendMessageW(control_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&shown), *at);
    POINT scrolled{};
    SendMessageW(control_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
    // The heading's position is relative to the view, so the present scroll is added: scrolled to
    // 300 with the heading at 120, the new top is 420.
    POINT top{0, scrolled.y + static_cast<LONG>(shown.y)};
    SendMessageW(control_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&top));
    Select(control_, *at, *at);
    return true;
}

// Every link notification of this control counts as handled, also those for moving or pressing the
// mouse, but only the release of the left button follows the link.
bool HelpText::notify(const NMHDR& header) {
    if (header.hwndFrom != control_ || header.code != EN_LINK) return false;
    const auto& link = reinterpret_cast<const ENLINK&>(header);
    if (link.msg != WM_LBUTTONUP) return true;
    for (const auto& [range, target] : links_) {
        // The ranges exclude their ends, so two links that touch, 10 to 15 and 15 to 20, are not
        // confused.
        if (link.chrg.cpMin < range.cpMax && link.chrg.cpMax > range.cpMin) {
            // Only links inside the document lead anywhere.
            if (target.size() > 1 && target[0] == '#') scrollTo(target.substr(1));
            break;
        }
    }
    return true;
}

}  // namespace quorvane::win32_view
