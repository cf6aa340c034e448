/*
 * Checks that version strings read through an opened file match those read from the same bytes in
 * memory, and that input without a version gives empty strings. FromFile joins the two steps under
 * test, OpenIfRegular and VersionStringsOf, so a path that does not open shows up as an empty
 * result and not as an error.
 */
#include "core/file_version_strings.h"

#include <gtest/gtest.h>

#include "platform/user_language.h"
#include "test_support.h"
#include "version_resource/byte_source.h"

namespace quorvane {
namespace {

using test::Fixture;

VersionStrings FromFile(const std::string& path, VersionLookup lookup) {
    return VersionStringsOf(OpenIfRegular(path), lookup);
}

TEST(FileVersionStrings, AFileGivesWhatItsBytesGive) {
    for (const char* name : {"first.dll", "first64.dll", "fallback.dll", "order.dll", "long.dll",
                             "japanese.dll", "languages.dll", "many_tables.dll", "noversion.dll"}) {
        const std::string path = Fixture(std::string("pe/") + name);
        const auto bytes = test::ReadBytes(path);
        // The file route is given no language, so it matches the bytes only if it uses the user
        // interface language by itself.
        for (const VersionLookup lookup :
             {VersionLookup::WithFallback, VersionLookup::FirstTranslationOnly}) {
            EXPECT_EQ(FromFile(path, lookup),
                      VersionStringsOf(ByteSpanSource(bytes), lookup, UserInterfaceLanguage()))
                << name;
        }
    }
    // The comparison above would also hold if both routes found nothing, so one known value is
    // checked as well.
    EXPECT_EQ(FromFile(Fixture("pe/first.dll"), VersionLookup::WithFallback).FileVersion,
              "1.2.3.4");
}

// Covers a folder, a missing path, an empty regular file and an OpenedFile that was never opened.
TEST(FileVersionStrings, WhatIsNoRegularFileThatOpensHasNone) {
    test::TempDir dir;
    EXPECT_EQ(FromFile(Fixture("pe"), VersionLookup::WithFallback), VersionStrings{});
    EXPECT_EQ(FromFile(dir.path() + "/missing", VersionLookup::WithFallback), VersionStrings{});
    EXPECT_EQ(FromFile(dir.write("empty.dll", ""), VersionLookup::WithFallback), VersionStrings{});
    EXPECT_EQ(VersionStringsOf(OpenedFile{}, VersionLookup::WithFallback), VersionStrings{});
}

#ifndef _WIN32  // Windows asks the system for the user's language
TEST(FileVersionStrings, AUserOnLinuxReadsJapanese) {
    const VersionStrings v = FromFile(Fixture("pe/languages.dll"), VersionLookup::WithFallback);
    EXPECT_EQ(v.ProductVersion, "5.0 日本語");
    EXPECT_EQ(v.CompanyName, "株式会社クオルベイン");
}
#endif

// Reads with and without a result alternate on purpose: a value kept from the read before would
// show up in the empty ones.
TEST(FileVersionStrings, EveryReadStartsFromNothing) {
    test::TempDir dir;
    const std::string text = dir.write("readme.txt", "no version here");
    ASSERT_EQ(FromFile(Fixture("pe/first.dll"), VersionLookup::WithFallback).ProductVersion, "1.2");
    EXPECT_EQ(FromFile(text, VersionLookup::WithFallback), VersionStrings{});
    ASSERT_EQ(FromFile(Fixture("pe/first.dll"), VersionLookup::FirstTranslationOnly).ProductVersion,
              "1.2");
    // With only the first translation allowed this file has no strings, even though the read just
    // before it found some.
    EXPECT_EQ(FromFile(Fixture("pe/fallback.dll"), VersionLookup::FirstTranslationOnly),
              VersionStrings{});
    EXPECT_EQ(FromFile(dir.path() + "/missing", VersionLookup::WithFallback), VersionStrings{});
}

}  // namespace
}  // namespace quorvane
