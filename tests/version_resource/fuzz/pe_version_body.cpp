/*
 * Runs one input through the version parser as a bare version block, as a file whose block is
 * looked up key by key, and through VersionStringsOf in both lookup modes. Check states what must
 * hold whatever the bytes are, so a broken rule counts as a finding just as a crash does.
 */
#include <span>
#include <string>
#include <vector>

#include "fuzz_bodies.h"
#include "version_resource/byte_source.h"
#include "version_resource/version_info_block.h"
#include "version_resource/version_strings.h"

namespace quorvane::fuzz {
namespace {

// The user's language on Linux; the input chooses among a resource's
// languages by that.
constexpr std::uint16_t kUserLanguage = 0x0411;

// The casts keep bytes above 0x7F, as in UTF-8 text, from turning negative where char is signed
// and so failing the comparison.
bool Trimmed(const std::string& s) {
    return s.empty() || (static_cast<unsigned char>(s.front()) > 0x20 &&
                         static_cast<unsigned char>(s.back()) > 0x20);
}

}  // namespace

void PeVersion(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The block parser straight on the input, so that it is reached without a
    // PE file around it.
    const VersionInfo direct =
        ParseVersionInfo(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    for (const auto& table : direct.tables) {
        for (const auto& string : direct.strings(table)) {
            Check(string.key.find('\0') == std::string::npos, "no NUL in a key");
            Check(string.value.find('\0') == std::string::npos, "no NUL in a value");
            Check(direct.value(table, string.key).has_value(), "every key is found again");
        }
    }

    const ByteSpanSource source(bytes);
    if (const auto block = LoadVersionBlock(source, kUserLanguage)) {
        for (const auto& [key, field] : kVersionKeys) {
            // The text left here shows whether a failed lookup clears its output; an empty start
            // would hide one that does not touch it.
            std::string value = "stale";
            const bool found = QueryVersionValue(value, *block, key, block->translation);
            Check(found || value.empty(), "a failed lookup leaves the value empty");
            QueryVersionValue(value, *block, key, 0x04B00409u);
        }
    }
    for (const VersionLookup lookup :
         {VersionLookup::WithFallback, VersionLookup::FirstTranslationOnly}) {
        const VersionStrings strings = VersionStringsOf(source, lookup, kUserLanguage);
        for (const auto& [key, field] : kVersionKeys)
            Check(Trimmed(strings.*field), "values are trimmed");
    }
}

}  // namespace quorvane::fuzz
