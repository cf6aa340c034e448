#include "window/help_document.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "window/help_file.h"

using namespace quorvane;
using namespace quorvane::window;

namespace {

std::vector<std::string> Titles(const std::vector<const HelpSection*>& sections) {
    std::vector<std::string> titles;
    for (const HelpSection* section : sections) titles.push_back(section->title);
    return titles;
}

TEST(HelpDocumentTest, TheProgramsHelpHasItsTopicsKeywordsAndSearch) {
    const auto document = HelpDocument::Load(QUORVANE_RESOURCES_DIR "/quorvane.HLP");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->title(), "quorvane ヘルプ");
    std::vector<std::string> contents;
    for (const HelpSection& section : document->sections()) contents.push_back(section.title);
    for (const char* topic : {"はじめに", "ﾌｧｲﾙ メニュー", "編集 メニュー", "ﾃﾞｨﾚｸﾄﾘ メニュー",
                              "保存ダイアログ", "データファイル参照モード", "ﾍﾙﾌﾟ メニュー"})
        EXPECT_NE(std::find(contents.begin(), contents.end(), topic), contents.end()) << topic;
    EXPECT_EQ(Titles(document->search("Ctrl+W")), std::vector<std::string>{"ﾌｧｲﾙ メニュー"});
    EXPECT_EQ(Titles(document->search("  ctrl+w ")), std::vector<std::string>{"ﾌｧｲﾙ メニュー"});
    EXPECT_TRUE(document->search("no such words anywhere").empty());
    EXPECT_TRUE(document->search("   ").empty());
    // The index holds the third-level headings too, references decoded.
    bool found = false;
    for (const HelpKeyword& keyword : document->keywords())
        found = found ||
                (keyword.title == "A->B (Ctrl+F)、B->A (Ctrl+G)" && keyword.anchor == "cmd-ab");
    EXPECT_TRUE(found);
    EXPECT_GT(document->keywords().size(), document->sections().size());
    EXPECT_TRUE(std::is_sorted(document->keywords().begin(), document->keywords().end(),
                               [](const auto& x, const auto& y) { return x.title < y.title; }));
}

TEST(HelpDocumentTest, SectionsRunFromOneSecondLevelHeadingToTheNext) {
    const HelpDocument document = HelpDocument::Parse(
        "<html><head><title>T &amp; U</title></head><body><h1>Top</h1><p>intro</p>"
        "<h2 id=\"one\">First</h2><p>alpha &lt;b&gt;  beta</p><h3 id=\"sub\">Sub<b>part</b></h3>"
        "<p>gamma&#x41;&#66;</p><h2 id=\"two\">Second</h2><p>delta</p><script>alpha</script>"
        "</body></html>");
    EXPECT_EQ(document.title(), "T & U");
    ASSERT_EQ(document.sections().size(), 2u);
    EXPECT_EQ(document.sections()[0].anchor, "one");
    EXPECT_EQ(document.sections()[0].text, "First\nalpha <b> beta\nSubpart\ngammaAB");
    EXPECT_EQ(document.sections()[1].text, "Second\ndelta");
    EXPECT_EQ(Titles(document.search("ALPHA")), std::vector<std::string>{"First"});
    EXPECT_EQ(Titles(document.search("intro")), std::vector<std::string>{});
    ASSERT_EQ(document.keywords().size(), 3u);
    EXPECT_EQ(document.keywords()[0].title, "First");
    EXPECT_EQ(document.keywords()[2].title, "Subpart");
    EXPECT_EQ(document.keywords()[2].anchor, "sub");
}

TEST(HelpDocumentTest, AMissingFileIsNoDocument) {
    test::TempDir dir;
    EXPECT_FALSE(HelpDocument::Load(dir.path() + "/missing.HLP"));
}

TEST(HelpFileTest, IsNamedAfterTheProgramBesideItOrByItsBareName) {
    test::TempDir dir;
    const std::string beside = dir.write("tools/QuorVane.HLP", "help");
    const std::string tools = dir.path() + "/tools/";
    EXPECT_EQ(HelpFileFor(tools + "QuorVane.EXE"), tools + "QuorVane.HLP");
    EXPECT_EQ(HelpFileFor(tools + "viewer"), "viewer.HLP");
    EXPECT_EQ(HelpFileFor(dir.path() + "/v1.2/quorvane"), "quorvane.HLP");
}

TEST(HomepageTest, OnlyWebAddressesWithAHostAreOpened) {
    EXPECT_TRUE(IsWebAddress(kHomepageAddress));
    EXPECT_TRUE(IsWebAddress("HTTP://quorvane.example.org"));
    for (const char* refused :
         {"file:///etc/passwd", "ftp://example.org/", "mailto:someone@example.org",
          "/usr/bin/xterm", "https://", "https:///path", "javascript:alert(1)"})
        EXPECT_FALSE(IsWebAddress(refused)) << refused;
}

}  // namespace
