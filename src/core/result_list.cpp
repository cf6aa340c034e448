/*
 * Builds the lines of a difference list from facts that are already text. A file's block holds its
 * name, what is known of B's file, and two lines for each fact whose texts differ. The summary
 * adds a heading and one line of counts. Both only append, so the caller's order of calls is the
 * order of the list.
 */
#include "core/result_list.h"

namespace quorvane {
namespace {

// Every label is eight characters, so both values of a pair start in one column.
constexpr std::string_view kTimeA = "time a: ";
constexpr std::string_view kSizeA = "size a: ";
constexpr std::string_view kProductA = "prod a: ";
constexpr std::string_view kFileA = "file a: ";
constexpr std::string_view kPlainB = "     b: ";
constexpr std::string_view kVersionB = " ver b: ";

void AppendPair(std::vector<std::string>& lines, std::string_view labelA, const std::string& a,
                std::string_view labelB, const std::string& b) {
    // Texts are compared byte by byte, and an equal pair leaves no line. Sizes "10" and "12" give
    // "size a: 10" and "     b: 12".
    if (a == b) return;
    lines.push_back(std::string(labelA) + a);
    lines.push_back(std::string(labelB) + b);
}

}  // namespace

void AppendFileBlock(std::vector<std::string>& lines, std::string_view name,
                     std::string_view originalFilenameB, std::string_view companyNameB,
                     const ComparedFacts& a, const ComparedFacts& b) {
    lines.emplace_back(name);
    if (!originalFilenameB.empty()) lines.emplace_back(originalFilenameB);
    if (!companyNameB.empty()) lines.emplace_back(companyNameB);
    AppendPair(lines, kTimeA, a.time, kPlainB, b.time);
    AppendPair(lines, kSizeA, a.size, kPlainB, b.size);
    AppendPair(lines, kProductA, a.productVersion, kVersionB, b.productVersion);
    AppendPair(lines, kFileA, a.fileVersion, kVersionB, b.fileVersion);
    lines.emplace_back();
}

void AppendSummary(std::vector<std::string>& lines, std::string_view heading, int diffCount,
                   int sameNameCount) {
    lines.emplace_back(heading);
    lines.push_back(std::to_string(diffCount) + " / " + std::to_string(sameNameCount));
}

}  // namespace quorvane
