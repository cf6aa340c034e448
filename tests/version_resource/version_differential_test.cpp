// Our reader of version information against the system's own
// (GetFileVersionInfoW and VerQueryValueW), for every PE file of the
// fixtures and every key, through both look-ups: the file's first translation
// alone, and that translation then the lists of code pages and languages.
// Where a file holds its version resource in several languages, both take the
// one the loader gives this user.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_version_strings.h"
#include "platform/file_handle.h"
#include "platform/win32/wide_text.h"
#include "test_support.h"
#include "version_resource/utf16.h"
#include "version_resource/version_strings.h"

namespace quorvane {
namespace {

// The file's version information as the system loads it.
class SystemVersionInfo {
  public:
    explicit SystemVersionInfo(const std::string& path) {
        const std::wstring wide = win32::NativePath(path);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        if (!GetFileVersionInfoW(wide.c_str(), 0, size, data_.data())) data_.clear();
    }

    std::optional<std::uint32_t> firstTranslation() const {
        void* value = nullptr;
        UINT length = 0;
        if (data_.empty() ||
            !VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
            length < 4)
            return std::nullopt;
        const auto* words = static_cast<const WORD*>(value);
        return static_cast<std::uint32_t>(words[1]) << 16 | words[0];  // code page, language
    }

    std::optional<std::string> value(std::uint32_t translation, std::string_view key) const {
        wchar_t query[128];
        swprintf(query, 128, L"\\StringFileInfo\\%04X%04X\\%ls", translation & 0xFFFFu,
                 translation >> 16, win32::Wide(key).c_str());
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), query, &value, &length)) return std::nullopt;
        // Unit by unit, as our reader converts them: a unit without its
        // partner is compared as it is, not as a replacement character.
        const auto* text = static_cast<const wchar_t*>(value);
        Utf8FromUtf16 utf8;
        for (std::size_t n = 0; n < length && text[n]; ++n)
            utf8.append(static_cast<std::uint16_t>(text[n]));
        return utf8.take();
    }

  private:
    std::vector<std::uint8_t> data_;
};

VersionStrings SystemStrings(const std::string& path, VersionLookup lookup) {
    VersionStrings strings;
    const SystemVersionInfo info(path);
    const auto translation = info.firstTranslation();
    if (!translation) return strings;
    for (const auto& [key, field] : kVersionKeys) {
        std::optional<std::string> found = info.value(*translation, key);
        if (!found && lookup == VersionLookup::WithFallback) {
            for (std::uint16_t codePage : kFallbackCodePages) {
                for (std::uint16_t language : kFallbackLanguages) {
                    found = info.value(static_cast<std::uint32_t>(codePage) << 16 | language, key);
                    if (found) break;
                }
                if (found) break;
            }
        }
        strings.*field = Trim(found.value_or(""));
    }
    return strings;
}

std::string Shown(const VersionStrings& strings) {
    std::string text;
    for (const auto& [key, field] : kVersionKeys)
        text += std::string(key) + "=" + strings.*field + "\n";
    return text;
}

TEST(VersionDifferential, OurReaderGivesTheSystemsValuesForEveryFixtureAndKey) {
    std::vector<std::string> fixtures;
    for (const auto& entry : std::filesystem::directory_iterator(test::FsPath(test::Fixture("pe"))))
        if (entry.path().extension() == ".dll") fixtures.push_back(test::Utf8Path(entry.path()));
    ASSERT_GE(fixtures.size(), 15u);
    std::size_t withValues = 0;
    for (const auto& path : fixtures) {
        for (VersionLookup lookup :
             {VersionLookup::FirstTranslationOnly, VersionLookup::WithFallback}) {
            const VersionStrings system = SystemStrings(path, lookup);
            const VersionStrings ours = VersionStringsOf(OpenIfRegular(path), lookup);
            EXPECT_EQ(Shown(ours), Shown(system))
                << path
                << (lookup == VersionLookup::WithFallback ? ", with the fall-back"
                                                          : ", first translation");
            withValues += !(system == VersionStrings{});
        }
    }
    EXPECT_GT(withValues,
              fixtures.size());  // most fixtures hold values, some through the fall-back
}

// The loader takes the version resource of ID 1 alone: one of ID 2, or one
// named "VS_VERSION_INFO", is none for the system, and none for us; beside
// them, ID 1 is the one taken.
TEST(VersionDifferential, TheVersionResourceIsTheOneOfIdOneAsForTheSystem) {
    const struct {
        const char* file;
        const char* productVersion;  // empty: no version at all
    } cases[] = {
        {"pe/version_id2.dll", ""},
        {"pe/version_named.dll", ""},
        {"pe/version_beside_others.dll", "9.0"},
    };
    for (const auto& c : cases) {
        const std::string path = test::Fixture(c.file);
        DWORD ignored = 0;
        EXPECT_EQ(GetFileVersionInfoSizeW(win32::NativePath(path).c_str(), &ignored) != 0,
                  *c.productVersion != '\0')
            << c.file;
        for (VersionLookup lookup :
             {VersionLookup::FirstTranslationOnly, VersionLookup::WithFallback}) {
            const VersionStrings ours = VersionStringsOf(OpenIfRegular(path), lookup);
            EXPECT_EQ(ours.ProductVersion, c.productVersion) << c.file;
            EXPECT_EQ(Shown(ours), Shown(SystemStrings(path, lookup))) << c.file;
        }
    }
}

}  // namespace
}  // namespace quorvane
