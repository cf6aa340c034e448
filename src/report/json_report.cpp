/*
 * Turns the results of a comparison, or the information of one file, into ordered JSON, whose keys
 * come out in the order they were inserted. The sink builds a single document in memory: the
 * constructor lays down its head, the callbacks append to its lists, and summary adds the counts
 * before text writes it out. The started callback has to come before the pairs, because it decides
 * whether they carry a hash.
 */
#include "report/json_report.h"

#include "core/file_facts.h"
#include "core/time_text.h"
#include "platform/utf8.h"
#include "report/fact_names.h"

namespace quorvane {
namespace {

// Base64 with padding. "Ma" is 0x4D 0x61, so n is 0x4D6100 and its six-bit groups 19, 22 and 4
// give "TWE="; "M" alone gives "TQ==".
std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 is unsigned and would wrap round for an input
    // shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep a byte of 0x80 or more from being sign-extended over the bits of its
        // neighbours.
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
    }
    // One or two bytes are left over. The missing ones count as zero bits, and each is marked by
    // one '='.
    if (i < bytes.size()) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The hash, where the contents are compared: null where they were not read
// (sizes that differ, a file that could not be opened, a record without one).
nlohmann::ordered_json FactsAsJson(const FileFacts& facts, bool contents) {
    // Time and size appear twice: as the text the report shows, and in a form that a script can
    // compute with.
    nlohmann::ordered_json json = {{"time", BytesAsJson(facts.time)},
                                   {"time_iso8601", IsoTimeAsJson(facts.localTime)},
                                   {"size", BytesAsJson(facts.size)},
                                   {"size_bytes", SizeAsJson(facts.size)},
                                   {"product_version", BytesAsJson(facts.productVersion)},
                                   {"file_version", BytesAsJson(facts.fileVersion)}};
    if (contents)
        json["sha256"] = facts.content.empty() ? nlohmann::ordered_json()
                                               : nlohmann::ordered_json(facts.content);
    return json;
}

}  // namespace

nlohmann::ordered_json BytesAsJson(std::string_view bytes) {
    if (IsUtf8(bytes)) return std::string(bytes);
    // The inner braces are a key and its value, so nlohmann makes this an object with one member
    // and not an array.
    return {{"base64", Base64(bytes)}};
}

// Eighteen digits at most stay below the limit of a 64-bit integer, so stoll cannot throw here.
// "0" gives 0 and "1024" gives 1024, while "", "-1" and "007" give null.
nlohmann::ordered_json SizeAsJson(std::string_view text) {
    // Only the form a size text takes: no sign, no leading zero, no overflow.
    const bool decimal = !text.empty() && text.size() <= 18 && (text == "0" || text[0] != '0') &&
                         text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!decimal) return nullptr;
    return std::stoll(std::string(text));
}

nlohmann::ordered_json IsoTimeAsJson(const std::optional<LocalDateTime>& time) {
    if (!time) return nullptr;
    return Iso8601Text(*time);
}

nlohmann::ordered_json FactNames(std::uint8_t facts) {
    // Begun as an array so that a value without flags gives [] and not null.
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (std::string_view name : FactNamesOf(facts)) names.push_back(name);
    return names;
}

JsonReportSink::JsonReportSink(nlohmann::ordered_json a, nlohmann::ordered_json b,
                               nlohmann::ordered_json options) {
    document_["format"] = kJsonFormat;
    document_["a"] = std::move(a);
    document_["b"] = std::move(b);
    document_["options"] = std::move(options);
    document_["differences"] = nlohmann::ordered_json::array();
    // The options must be a JSON object, since value throws on any other kind; a missing
    // "list_same" counts as false. Making the list now lets a run that finds no equal pair still
    // show an empty one.
    if (document_["options"].value("list_same", false))
        document_["same"] = nlohmann::ordered_json::array();
}

void JsonReportSink::started(std::uint8_t facts) {
    document_["options"]["facts"] = FactNames(facts);
    // Kept for PairAsJson, which has no other way to tell "not compared" (no hash key) from
    // "compared but not read" (a null hash).
    contents_ = (facts & kContentFact) != 0;
}

nlohmann::ordered_json JsonReportSink::PairAsJson(const FileDifference& d) const {
    return {{"name", BytesAsJson(d.name)},
            {"original_filename_b", BytesAsJson(d.originalFilenameB)},
            {"company_name_b", BytesAsJson(d.companyNameB)},
            {"a", FactsAsJson(d.a, contents_)},
            {"b", FactsAsJson(d.b, contents_)}};
}

void JsonReportSink::difference(const FileDifference& d) {
    nlohmann::ordered_json pair = PairAsJson(d);
    // Only pairs that differ get this key, so it is added here and not in PairAsJson.
    pair["differing"] = FactNames(d.differing);
    document_["differences"].push_back(std::move(pair));
}

void JsonReportSink::same(const FileDifference& pair) {
    // On a document that can change, [] inserts a null under a missing key; the null check then
    // begins the list.
    nlohmann::ordered_json& list = document_["same"];
    if (list.is_null()) list = nlohmann::ordered_json::array();
    list.push_back(PairAsJson(pair));
}

void JsonReportSink::unmatched(Side side, const std::string& name) {
    nlohmann::ordered_json& list = document_[side == Side::A ? "only_in_a" : "only_in_b"];
    if (list.is_null()) list = nlohmann::ordered_json::array();
    list.push_back(BytesAsJson(name));
}

void JsonReportSink::summary(const ComparisonSummary& summary) {
    nlohmann::ordered_json counts = {{"differing", summary.diffCount},
                                     {"same_name", summary.sameNameCount}};
    // A side with nothing unmatched still gets an empty list, so that a reader finds the key
    // whenever unmatched files are reported. Otherwise neither the lists nor their counts are
    // added here.
    if (summary.unmatchedReported) {
        for (const char* key : {"only_in_a", "only_in_b"})
            if (document_[key].is_null()) document_[key] = nlohmann::ordered_json::array();
        counts["only_in_a"] = summary.onlyInA;
        counts["only_in_b"] = summary.onlyInB;
    }
    document_["counts"] = std::move(counts);
}

// By default dump throws on a string that is not UTF-8, so bytes of unknown encoding must go
// through BytesAsJson before they enter the document.
std::string JsonReportSink::text() const { return document_.dump(2) + "\n"; }

nlohmann::ordered_json FileInformationJson(const std::string& file, const std::string& name,
                                           const VersionStrings& versions, const FileFacts& facts) {
    nlohmann::ordered_json info = {
        {"format", kInfoJsonFormat}, {"file", BytesAsJson(file)}, {"name", BytesAsJson(name)}};
    // The table pairs each key with a pointer to a member of VersionStrings, so its order is the
    // order of the keys in the output.
    for (const auto& [key, field] : kVersionKeys)
        info[std::string(key)] = BytesAsJson(versions.*field);
    info["time"] = BytesAsJson(facts.time);
    info["time_iso8601"] = IsoTimeAsJson(facts.localTime);
    info["size"] = BytesAsJson(facts.size);
    info["size_bytes"] = SizeAsJson(facts.size);
    return info;
}

}  // namespace quorvane
