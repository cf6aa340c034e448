/*
 * Turns comparison results into the text lines of a report, appended to a vector the caller owns.
 * Differing files go straight into that vector, while names held by one side only wait in two
 * lists, since their sections come after every block. The summary call writes those lists out, A
 * before B, and then the counts, so it has to be the last call of a comparison. File names and
 * values taken from files pass through one filter that blanks control characters.
 */
#include "core/report_lines.h"

#include "platform/utf8.h"

namespace quorvane {
namespace {

// Every label is eight characters, so both values of a pair start in one column.
constexpr std::string_view kTimeA = "time a: ";
constexpr std::string_view kSizeA = "size a: ";
constexpr std::string_view kProductA = "prod a: ";
constexpr std::string_view kFileA = "file a: ";
constexpr std::string_view kHashA = "hash a: ";  // the contents' SHA-256
constexpr std::string_view kPlainB = "     b: ";
constexpr std::string_view kVersionB = " ver b: ";

std::string Labelled(std::string_view label, std::string_view value) {
    std::string line(label);
    line += WithoutControlCharacters(value);
    return line;
}

}  // namespace

std::string WithoutControlCharacters(std::string_view text) {
    const std::string shown = WithLoneSurrogatesReplaced(text);
    std::string mended;
    mended.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size();) {
        // Going by whole characters keeps bytes that only look like controls: U+3042 is E3 81 82,
        // and its last two bytes lie between 0x80 and 0x9F, yet the character is copied unchanged.
        const Utf8Character c = Utf8CharacterAt(shown, i);
        // A byte that is no UTF-8 counts as the character of its own value,
        // so that 0x9B, a terminal's escape, is mended as U+009B is.
        const std::uint32_t value = c.length ? c.codePoint : static_cast<unsigned char>(shown[i]);
        // A byte that starts no valid character still counts as one, or the loop would never move
        // on.
        const std::size_t length = c.length ? c.length : 1;
        if (value < 0x20 || (value >= 0x7F && value <= 0x9F))
            mended += ' ';
        else
            mended.append(shown, i, length);
        i += length;
    }
    return mended;
}

std::string ShownName(std::string_view name) {
    if (name.empty()) return std::string(kEmptyNameShown);
    return WithoutControlCharacters(name);
}

void AppendFileBlock(std::vector<std::string>& lines, const FileDifference& d) {
    lines.push_back(ShownName(d.name));
    if (!d.originalFilenameB.empty())
        lines.push_back(WithoutControlCharacters(d.originalFilenameB));
    if (!d.companyNameB.empty()) lines.push_back(WithoutControlCharacters(d.companyNameB));
    // The order of the rows is the order of the pairs in the block. Each member pointer picks the
    // same field from both sides, so a row cannot mix two facts.
    const struct {
        Fact fact;
        std::string_view labelA;
        const std::string FileFacts::*value;
        std::string_view labelB;
    } pairs[] = {{kTimeFact, kTimeA, &FileFacts::time, kPlainB},
                 {kSizeFact, kSizeA, &FileFacts::size, kPlainB},
                 {kProductVersionFact, kProductA, &FileFacts::productVersion, kVersionB},
                 {kFileVersionFact, kFileA, &FileFacts::fileVersion, kVersionB},
                 {kContentFact, kHashA, &FileFacts::content, kPlainB}};
    for (const auto& pair : pairs) {
        // The bits in differing decide, not the texts, so a pair is written even where both values
        // read alike.
        if (!(d.differing & pair.fact)) continue;
        lines.push_back(Labelled(pair.labelA, d.a.*pair.value));
        lines.push_back(Labelled(pair.labelB, d.b.*pair.value));
    }
    lines.emplace_back();
}

void AppendSummary(std::vector<std::string>& lines, const ComparisonSummary& summary) {
    lines.emplace_back(summary.heading);
    lines.push_back(std::to_string(summary.diffCount) + " / " +
                    std::to_string(summary.sameNameCount));
    if (!summary.unmatchedReported) return;
    lines.emplace_back(summary.fromDataFile ? "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ" : "Aにだけ / Bにだけ");
    lines.push_back(std::to_string(summary.onlyInA) + " / " + std::to_string(summary.onlyInB));
}

std::string_view OnlyInHeading(Side side, bool fromDataFile) {
    if (side == Side::B) return "Bにだけあるﾌｧｲﾙ";
    return fromDataFile ? "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ" : "Aにだけあるﾌｧｲﾙ";
}

void ReportLinesSink::difference(const FileDifference& difference) {
    AppendFileBlock(lines_, difference);
}

void ReportLinesSink::unmatched(Side side, const std::string& name) {
    (side == Side::A ? onlyInA_ : onlyInB_).push_back(ShownName(name));
}

void ReportLinesSink::summary(const ComparisonSummary& summary) {
    for (Side side : {Side::A, Side::B}) {
        std::vector<std::string>& names = side == Side::A ? onlyInA_ : onlyInB_;
        // A side without names gets neither a heading nor an empty line.
        if (names.empty()) continue;
        lines_.emplace_back(OnlyInHeading(side, summary.fromDataFile));
        for (auto& name : names) lines_.push_back(std::move(name));
        lines_.emplace_back();
        // The strings were moved from; emptying the list keeps them out of a later summary.
        names.clear();
    }
    AppendSummary(lines_, summary);
}

}  // namespace quorvane
