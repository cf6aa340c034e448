#include "report/csv_report.h"

#include "platform/utf8.h"
#include "report/fact_names.h"
#include "report/text_report.h"

namespace quorvane {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A name or value as a report line shows it, with every byte that is part of
// no UTF-8 character replaced, and whether one was.
std::string CsvText(std::string_view value, bool& replaced) {
    const std::string shown = WithoutControlCharacters(value);
    std::string text;
    text.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size();) {
        const std::size_t length = Utf8CharacterAt(shown, i).length;
        if (length == 0) {
            text += kReplacement;
            replaced = true;
            ++i;
        } else {
            text.append(shown, i, length);
            i += length;
        }
    }
    return text;
}

// A spreadsheet takes a cell that begins with =, +, - or @ for a formula and
// runs it: a file named "=HYPERLINK(...).dll" would become a link, or worse.
// Such a text gets a leading apostrophe, which makes it a text; a number (a
// size of -1) is left as it is.
std::string WithoutFormulaStart(std::string text) {
    if (text.empty() || std::string_view("=+-@").find(text.front()) == std::string_view::npos)
        return text;
    const bool number = text.size() > 1 && text.front() == '-' &&
                        text.find_first_not_of("0123456789", 1) == std::string::npos;
    return number ? text : "'" + text;
}

// RFC 4180: a field holding a comma or a quotation mark is quoted, with each
// quotation mark doubled. (No field holds a line break: the mend made a
// blank of it.)
void AppendField(std::string& row, std::string_view field) {
    if (field.find_first_of(",\"") == std::string_view::npos) {
        row += field;
        return;
    }
    row += '"';
    for (char c : field) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

std::string DifferingNames(std::uint8_t differing) {
    std::string names;
    for (std::string_view name : FactNamesOf(differing)) {
        if (!names.empty()) names += ' ';
        names += name;
    }
    return names;
}

}  // namespace

CsvReportSink::CsvReportSink() { addHeader(); }

void CsvReportSink::addHeader() {
    table_ = kCsvByteOrderMark;
    if (contents_)
        addRow({"name", "original_filename_b", "company_name_b", "time_a", "size_a",
                "product_version_a", "file_version_a", "sha256_a", "time_b", "size_b",
                "product_version_b", "file_version_b", "sha256_b", "differing", "only_in"});
    else
        addRow({"name", "original_filename_b", "company_name_b", "time_a", "size_a",
                "product_version_a", "file_version_a", "time_b", "size_b", "product_version_b",
                "file_version_b", "differing", "only_in"});
}

void CsvReportSink::started(std::uint8_t facts) {
    contents_ = (facts & kContentFact) != 0;
    addHeader();
}

void CsvReportSink::addRow(const std::vector<std::string_view>& fields) {
    bool replaced = false;
    std::string row;
    std::string name;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        const std::string text = CsvText(fields[i], replaced);
        AppendField(row, WithoutFormulaStart(text));
        if (i == 0) name = text;
    }
    table_ += row;
    table_ += "\r\n";
    if (replaced) mendedRows_.push_back(std::move(name));
}

void CsvReportSink::difference(const FileDifference& d) {
    const std::string differing = DifferingNames(d.differing);
    if (contents_)
        addRow({d.name, d.originalFilenameB, d.companyNameB, d.a.time, d.a.size, d.a.productVersion,
                d.a.fileVersion, d.a.content, d.b.time, d.b.size, d.b.productVersion,
                d.b.fileVersion, d.b.content, differing, ""});
    else
        addRow({d.name, d.originalFilenameB, d.companyNameB, d.a.time, d.a.size, d.a.productVersion,
                d.a.fileVersion, d.b.time, d.b.size, d.b.productVersion, d.b.fileVersion, differing,
                ""});
}

void CsvReportSink::same(const FileDifference& pair) { difference(pair); }

void CsvReportSink::unmatched(Side side, const std::string& name) {
    (side == Side::A ? onlyInA_ : onlyInB_).push_back(name);
}

void CsvReportSink::summary(const ComparisonSummary&) {
    for (Side side : {Side::A, Side::B}) {
        std::vector<std::string>& names = side == Side::A ? onlyInA_ : onlyInB_;
        for (const std::string& name : names) {
            std::vector<std::string_view> row(contents_ ? 15 : 13);
            row.front() = name;
            row.back() = side == Side::A ? "a" : "b";
            addRow(row);
        }
        names.clear();
    }
}

std::string CsvReportSink::text() const { return table_; }

}  // namespace quorvane
