#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/file_difference.h"
#include "version_resource/version_strings.h"

namespace quorvane::cli {

// Names and values are bytes, not always UTF-8. In JSON each is a string when
// its bytes are UTF-8 (control characters escaped as JSON escapes them), and
// otherwise an object {"base64": "..."} of exactly its bytes: nothing is lost
// or replaced either way. A version value that kept a UTF-16 unit without its
// partner is not UTF-8, so it is given in base64.
nlohmann::ordered_json BytesAsJson(std::string_view bytes);

// The fact names used in JSON, in report order: "time", "size",
// "product_version", "file_version".
nlohmann::ordered_json FactNames(std::uint8_t facts);

// Gathers what a comparison finds into one JSON document:
//   {"a": {"directory"|"data_file": ...}, "b": {"directory": ...},
//    "options": {"recursive", "unmatched", "facts"},
//    "differences": [{"name", "original_filename_b", "company_name_b",
//                     "a": {facts}, "b": {facts}, "differing": [...]}],
//    "only_in_a": [...], "only_in_b": [...]          (with -u)
//    "counts": {"differing", "same_name", "only_in_a", "only_in_b"}}
class JsonReport : public ComparisonSink {
  public:
    JsonReport(nlohmann::ordered_json a, nlohmann::ordered_json b, nlohmann::ordered_json options);
    void difference(const FileDifference& difference) override;
    void unmatched(Side side, const std::string& name) override;
    void summary(const ComparisonSummary& summary) override;
    // The document, with a line feed at its end.
    std::string text() const;

  private:
    nlohmann::ordered_json document_;
};

// The information of one file: "file", "name", the nine version values by
// their keys ("ProductVersion" ...), "time" and "size".
nlohmann::ordered_json FileInformationJson(const std::string& file, const std::string& name,
                                           const VersionStrings& versions, const std::string& time,
                                           const std::string& size);

}  // namespace quorvane::cli
