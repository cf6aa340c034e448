#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_facts.h"

namespace quorvane {

// The names that reports for scripts give the facts, in report order.
inline constexpr std::array<std::pair<Fact, std::string_view>, 5> kFactNames = {{
    {kTimeFact, "time"},
    {kSizeFact, "size"},
    {kProductVersionFact, "product_version"},
    {kFileVersionFact, "file_version"},
    {kContentFact, "content"},
}};

// The names of the facts among these flags, in report order.
inline std::vector<std::string_view> FactNamesOf(std::uint8_t facts) {
    std::vector<std::string_view> names;
    for (const auto& [fact, name] : kFactNames)
        if (facts & fact) names.push_back(name);
    return names;
}

}  // namespace quorvane
