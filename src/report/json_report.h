#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_difference.h"
#include "platform/local_time.h"
#include "version_resource/version_strings.h"

namespace quorvane {

// Names and values are bytes, not always UTF-8. In JSON each is a string when
// its bytes are UTF-8 (control characters escaped as JSON escapes them), and
// otherwise an object {"base64": "..."} of exactly its bytes: nothing is lost
// or replaced either way. A version value that kept a UTF-16 unit without its
// partner is not UTF-8, so it is given in base64.
nlohmann::ordered_json BytesAsJson(std::string_view bytes);

// The version of the report's layout, in its "format" field. Documents
// without one hold every value as text (quorvane 1.0's).
inline constexpr int kJsonFormat = 2;
// The version of the information's layout: 3 since info gives an array
// whatever the number of files; 2 gave one object for one file.
inline constexpr int kInfoJsonFormat = 3;

// A size text as a number of bytes: null for "-1" (a file that could not be
// read) or for anything else that is no decimal size (a data file may hold
// any text).
nlohmann::ordered_json SizeAsJson(std::string_view sizeText);

// A time as ISO 8601 with its offset, or null where none was read.
nlohmann::ordered_json IsoTimeAsJson(const std::optional<LocalDateTime>& time);

// The fact names used in JSON, in report order: "time", "size",
// "product_version", "file_version", "content".
nlohmann::ordered_json FactNames(std::uint8_t facts);

// Gathers what a comparison finds into one JSON document (docs/report.schema.json):
//   {"format": 2, "a": {"directory"|"data_file": ...}, "b": {"directory": ...},
//    "options": {"recursive", "unmatched", "facts" (those compared),
//                "include", "exclude", "ignore_case", "list_same" (if asked)},
//    "differences": [{"name", "original_filename_b", "company_name_b",
//                     "a": {facts}, "b": {facts}, "differing": [...]}],
// where facts are the texts the report shows, "time", "size",
// "product_version", "file_version", with "time_iso8601" and "size_bytes"
// beside them, and where the contents are compared "sha256" (null where
// they were not read);
//    "same": [{"name", "original_filename_b", "company_name_b", "a", "b"}]
//                                                       (with --list-same)
//    "only_in_a": [...], "only_in_b": [...]  (unless --same-names-only)
//    "counts": {"differing", "same_name", "only_in_a", "only_in_b"}}
class JsonReportSink : public ComparisonSink {
  public:
    JsonReportSink(nlohmann::ordered_json a, nlohmann::ordered_json b,
                   nlohmann::ordered_json options);
    // Records the facts compared among the options.
    void started(std::uint8_t facts) override;
    void difference(const FileDifference& difference) override;
    void same(const FileDifference& pair) override;
    void unmatched(Side side, const std::string& name) override;
    void summary(const ComparisonSummary& summary) override;
    // The document, with a line feed at its end.
    std::string text() const;

  private:
    nlohmann::ordered_json PairAsJson(const FileDifference& pair) const;

    nlohmann::ordered_json document_;
    bool contents_ = false;
};

// The information of one file, an element of info's array
// (docs/info.schema.json): "format", "file",
// "name", the nine version values by their keys ("ProductVersion" ...), "time"
// and "time_iso8601", "size" and "size_bytes".
nlohmann::ordered_json FileInformationJson(const std::string& file, const std::string& name,
                                           const VersionStrings& versions, const FileFacts& facts);

}  // namespace quorvane
