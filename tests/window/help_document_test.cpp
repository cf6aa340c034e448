/*
 * Tests how the help text gets from HTML to the help window. HelpDocument turns the markup into
 * sections for the contents and the search, keywords for the index and blocks for display;
 * HelpTopics finds a help file, loads it and serves lines and anchors for the window's pages.
 * Three tests load the help file built with the program, named by QUORVANE_HELP_FILE, and so fail
 * when its text changes; the others use short HTML of their own or a temporary folder. The last
 * tests cover the choice of the help file's name and which addresses count as web addresses.
 */
#include "window/help_document.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "test_support.h"
#include "window/help_file.h"
#include "window/help_topics.h"

using namespace quorvane;
using namespace quorvane::window;

namespace {

// A block as a line of text, for a failure to show.
std::string Described(const HelpBlock& block) {
    // Indexed by the value of the block's kind, so the names must stand in the order of
    // HelpBlockKind, and a new kind needs a name here.
    static const char* const kKinds[] = {"heading", "paragraph", "item", "pre"};
    std::string text = std::string(kKinds[static_cast<int>(block.kind)]) + " " +
                       std::to_string(block.level) + " #" + block.anchor + ":";
    // The block test below compares these lines rather than the blocks, so a field left out here
    // would go unchecked. A level 2 heading at "s" reads "heading 2 #s: [Sec&tion]", and a linked
    // span " [link]->#s".
    for (const HelpSpan& span : block.spans)
        text += " [" + span.text + "]" + (span.code ? "code" : "") + (span.strong ? "strong" : "") +
                (span.link.empty() ? "" : "->" + span.link);
    return text;
}

// Search results are pointers; copying the titles out lets a test compare words, in order, and
// print them when it fails.
std::vector<std::string> Titles(const std::vector<const HelpSection*>& sections) {
    std::vector<std::string> titles;
    for (const HelpSection* section : sections) titles.push_back(section->title);
    return titles;
}

TEST(HelpDocumentTest, TheProgramsHelpHasItsTopicsKeywordsAndSearch) {
    const auto document = HelpDocument::Load(QUORVANE_HELP_FILE);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->title(), "quorvane ヘルプ");
    std::vector<std::string> contents;
    for (const HelpSection& section : document->sections()) contents.push_back(section.title);
    // Looks for presence alone, so the help may gain sections freely. The half-width and
    // full-width letters have to match the headings exactly.
    for (const char* topic : {"はじめに", "ﾌｧｲﾙ メニュー", "編集 メニュー", "ﾃﾞｨﾚｸﾄﾘ メニュー",
                              "保存ダイアログ", "データファイル参照モード", "ﾍﾙﾌﾟ メニュー"})
        EXPECT_NE(std::find(contents.begin(), contents.end(), topic), contents.end()) << topic;
    // The whole result is compared: a second section that mentions Ctrl+W would fail this. The
    // next search shows that case and surrounding blanks do not count.
    EXPECT_EQ(Titles(document->search("Ctrl+W")), std::vector<std::string>{"ﾌｧｲﾙ メニュー"});
    EXPECT_EQ(Titles(document->search("  ctrl+w ")), std::vector<std::string>{"ﾌｧｲﾙ メニュー"});
    EXPECT_TRUE(document->search("no such words anywhere").empty());
    // A query of blanks is empty once trimmed, and an empty string occurs in any text; it has to
    // find nothing rather than all sections.
    EXPECT_TRUE(document->search("   ").empty());
    // The index holds the third-level headings too, references decoded.
    bool found = false;
    for (const HelpKeyword& keyword : document->keywords())
        found = found ||
                (keyword.title == "A->B (Ctrl+F)、B->A (Ctrl+G)" && keyword.anchor == "cmd-ab");
    EXPECT_TRUE(found);
    // A section starts at a second-level heading, so there can be more keywords than sections only
    // if deeper headings are indexed too.
    EXPECT_GT(document->keywords().size(), document->sections().size());
    EXPECT_TRUE(std::is_sorted(document->keywords().begin(), document->keywords().end(),
                               [](const auto& x, const auto& y) { return x.title < y.title; }));
}

TEST(HelpDocumentTest, SectionsRunFromOneSecondLevelHeadingToTheNext) {
    // The input has text above the first second-level heading, references, a doubled blank, a tag
    // inside a word and a script, each of which is checked below.
    const HelpDocument document = HelpDocument::Parse(
        "<html><head><title>T &amp; U</title></head><body><h1>Top</h1><p>intro</p>"
        "<h2 id=\"one\">First</h2><p>alpha &lt;b&gt;  beta</p><h3 id=\"sub\">Sub<b>part</b></h3>"
        "<p>gamma&#x41;&#66;</p><h2 id=\"two\">Second</h2><p>delta</p><script>alpha</script>"
        "</body></html>");
    EXPECT_EQ(document.title(), "T & U");
    ASSERT_EQ(document.sections().size(), 2u);
    EXPECT_EQ(document.sections()[0].anchor, "one");
    // Each block gives a line, the heading first. The two blanks before "beta" shrink to one,
    // "Sub" and the bold "part" join without a blank, and &#x41; and &#66; (65 and 66) become
    // "AB".
    EXPECT_EQ(document.sections()[0].text, "First\nalpha <b> beta\nSubpart\ngammaAB");
    EXPECT_EQ(document.sections()[1].text, "Second\ndelta");
    // The script after "delta" holds "alpha" as well; Second would be found too if scripts were
    // read as text.
    EXPECT_EQ(Titles(document.search("ALPHA")), std::vector<std::string>{"First"});
    // "intro" stands before the first second-level heading and so belongs to no section.
    EXPECT_EQ(Titles(document.search("intro")), std::vector<std::string>{});
    // The first-level heading "Top" is not a keyword. Sorting puts Second before Subpart, though
    // Subpart comes first in the document.
    ASSERT_EQ(document.keywords().size(), 3u);
    EXPECT_EQ(document.keywords()[0].title, "First");
    EXPECT_EQ(document.keywords()[2].title, "Subpart");
    EXPECT_EQ(document.keywords()[2].anchor, "sub");
}

// What the help document built for this system says of the places the
// program finds, and what it must not say (the other system's).
struct SystemPassages {
    // Passages that must occur in the built help; those in unsaid must not. The initializers below
    // rely on this order of the two fields.
    std::vector<std::string> said;
    std::vector<std::string> unsaid;
};
#ifdef _WIN32
const SystemPassages kThisSystem{
    {"GetWindowsDirectory", "GetSystemDirectory", "Shell Folders", "ドライブ文字",
     "コントロール パネル", "quorvane-cli.exe", "README.txt", "--encoding cp932"},
    {"Wine", "drive_c", "XDG_DESKTOP_DIR", "マウントポイント", "~/Desktop", "man quorvane-cli"}};
#else
const SystemPassages kThisSystem{
    {"drive_c", "XDG_DESKTOP_DIR", "マウントポイント", "man quorvane-cli"},
    {"GetWindowsDirectory", "GetSystemDirectory", "Shell Folders", "ドライブ文字", "README.txt"}};
#endif

TEST(HelpDocumentTest, TheBuiltHelpDescribesThisSystemAndNoOther) {
    const auto document = HelpDocument::Load(QUORVANE_HELP_FILE);
    ASSERT_TRUE(document);
    // Searches the HTML itself, not the decoded text, so a passage split by a tag or written with
    // a reference would not be found.
    for (const std::string& said : kThisSystem.said)
        EXPECT_NE(document->html().find(said), std::string::npos) << said;
    for (const std::string& unsaid : kThisSystem.unsaid)
        EXPECT_EQ(document->html().find(unsaid), std::string::npos) << unsaid;
    // No remark that opens with "begin" or "end" may be left in the help, whichever system it was
    // built for.
    EXPECT_EQ(document->html().find("<!-- begin"), std::string::npos);
    EXPECT_EQ(document->html().find("<!-- end"), std::string::npos);
    // The command-line tool has a section of its own: commands, exit statuses
    // and where its manual is.
    const auto cli =
        std::find_if(document->sections().begin(), document->sections().end(),
                     [](const HelpSection& section) { return section.anchor == "cli"; });
    // Stops the test here if the section is missing, since the loop below reads through the
    // iterator.
    ASSERT_NE(cli, document->sections().end());
    for (const char* part : {"compare", "save", "info", "0:", "1:", "2:", "--help"})
        EXPECT_NE(cli->text.find(part), std::string::npos) << part;
}

TEST(HelpBlocksTest, HeadingsParagraphsAndListsEachABlockWithTheirSpans) {
    // The title element, the style, the remark, the line breaks between tags and the blank
    // paragraph at the end must give no block.
    const std::vector<HelpBlock> blocks = HelpBlocksOf(
        "<html><head><title>Title</title><style>p { }</style></head><body>\n"
        "<!-- a remark --><h1>Title</h1>\n<p>one  <code>two</code>\n three</p>"
        "<h2 id=\"s\">Sec&amp;tion</h2><ul><li>first <b>bold</b></li>\n<li>second"
        "<ul><li>inner <a href=\"#s\">link</a></li></ul></li></ul>loose text<br>next line"
        "<pre>  kept\n  as is</pre><p>  </p></body></html>");
    using K = HelpBlockKind;
    const auto plain = [](std::string text) { return HelpSpan{std::move(text), false, false, ""}; };
    // The level is the heading's rank, the depth of nesting for a list item, and 0 otherwise. An
    // inner list ends the text of the item around it, so "second" and "inner" are two blocks.
    // Loose text becomes a paragraph in which a br is a line break; preformatted text keeps its
    // blanks.
    const std::vector<HelpBlock> expected{
        {K::Heading, 1, "", {plain("Title")}},
        {K::Paragraph, 0, "", {plain("one "), {"two", true, false, ""}, plain(" three")}},
        {K::Heading, 2, "s", {plain("Sec&tion")}},
        {K::ListItem, 1, "", {plain("first "), {"bold", false, true, ""}}},
        {K::ListItem, 1, "", {plain("second")}},
        {K::ListItem, 2, "", {plain("inner "), {"link", false, false, "#s"}}},
        {K::Paragraph, 0, "", {plain("loose text\nnext line")}},
        {K::Preformatted, 0, "", {plain("  kept\n  as is")}},
    };
    ASSERT_EQ(blocks.size(), expected.size()) << Described(blocks.back());
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(Described(blocks[i]), Described(expected[i])) << i;
}

TEST(HelpBlocksTest, TheProgramsHelpShowsItsTitleOnceAndEachHeadingAsABlock) {
    const auto document = HelpDocument::Load(QUORVANE_HELP_FILE);
    ASSERT_TRUE(document);
    int titles = 0;
    std::vector<std::string> headings;
    bool listItems = false;
    for (const HelpBlock& block : document->blocks()) {
        // The title element and a first-level heading can carry the same words; counting one block
        // shows that the title element is not displayed as well.
        if (block.text() == document->title()) ++titles;
        if (block.kind == HelpBlockKind::Heading && !block.anchor.empty())
            headings.push_back(block.anchor);
        listItems = listItems || block.kind == HelpBlockKind::ListItem;
    }
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(listItems);
    // Choosing a keyword leads to its anchor, so a displayed heading has to carry that anchor.
    for (const HelpKeyword& keyword : document->keywords())
        EXPECT_NE(std::find(headings.begin(), headings.end(), keyword.anchor), headings.end())
            << keyword.title;
}

TEST(HelpTopicsTest, ABareNameIsLookedForInThePlacesInTheirOrder) {
    test::TempDir dir;
    // Nothing is written to "first", so the search has to pass over it, and it has to stop here
    // although "third" holds a file of that name too.
    dir.write("second/quorvane.HLP",
              "<title>Second</title><h2 id=\"a\">Alpha</h2><p>words</p>"
              "<h2 id=\"b\">Beta</h2><h3 id=\"c\">Gamma</h3><p>more words</p>");
    dir.write("third/quorvane.HLP", "<title>Third</title>");
    const std::vector<std::string> places{dir.path() + "/first", dir.path() + "/second",
                                          dir.path() + "/third"};
    HelpTopics topics;
    topics.open("quorvane.HLP", places);
    EXPECT_EQ(topics.openedFile(), JoinPath(places[1], "quorvane.HLP"));
    ASSERT_NE(topics.document(), nullptr);
    EXPECT_EQ(topics.title(), "Second");
    EXPECT_EQ(topics.missingText(), "");
    EXPECT_EQ(topics.lines(HelpPage::Contents),
              (std::vector<HelpLine>{{"Alpha", "a"}, {"Beta", "b"}}));
    EXPECT_EQ(topics.lines(HelpPage::Keywords),
              (std::vector<HelpLine>{{"Alpha", "a"}, {"Beta", "b"}, {"Gamma", "c"}}));
    EXPECT_TRUE(topics.lines(HelpPage::Search).empty());
    // The match is in the paragraph under Gamma, but a section runs on through its third-level
    // headings, so the line found is Beta with anchor "b".
    topics.search("MORE");
    EXPECT_EQ(topics.lines(HelpPage::Search), (std::vector<HelpLine>{{"Beta", "b"}}));
    EXPECT_EQ(topics.anchorOf(HelpPage::Search, 0), "b");
    EXPECT_EQ(topics.anchorOf(HelpPage::Keywords, 2), "c");
    // The keyword page has three lines, 0 to 2; a row past the end has no anchor.
    EXPECT_EQ(topics.anchorOf(HelpPage::Keywords, 3), std::nullopt);

    // A path is opened as it is; a file that is not there is said in the window.
    topics.open(dir.path() + "/third/quorvane.HLP", places);
    EXPECT_EQ(topics.title(), "Third");
    // A failed open drops the document that was shown before, keeps the name as it was asked for,
    // and falls back to the window's own title.
    topics.open("missing.HLP", places);
    EXPECT_EQ(topics.openedFile(), "missing.HLP");
    EXPECT_EQ(topics.document(), nullptr);
    EXPECT_EQ(topics.title(), "quorvane ﾍﾙﾌﾟ");
    EXPECT_EQ(topics.missingText(), "ﾍﾙﾌﾟﾌｧｲﾙ missing.HLP が見つかりません。");
    EXPECT_TRUE(topics.lines(HelpPage::Contents).empty());
    // The earlier document had "words" in it; with no document a search is still allowed and finds
    // nothing.
    topics.search("words");
    EXPECT_TRUE(topics.lines(HelpPage::Search).empty());
}

TEST(HelpDocumentTest, AMissingFileIsNoDocument) {
    test::TempDir dir;
    EXPECT_FALSE(HelpDocument::Load(dir.path() + "/missing.HLP"));
}

TEST(HelpFileTest, IsNamedAfterTheProgramBesideItOrByItsBareName) {
    test::TempDir dir;
    const std::string beside = dir.write("tools/QuorVane.HLP", "help");
    const std::string tools = dir.path() + "/tools/";
    // The extension is replaced, and since the file exists beside the program its full path is
    // returned.
    EXPECT_EQ(HelpFileFor(tools + "QuorVane.EXE"), tools + "QuorVane.HLP");
    // There is no viewer.HLP in that folder, so the bare name comes back, the form that HelpTopics
    // looks for in its places.
    EXPECT_EQ(HelpFileFor(tools + "viewer"), "viewer.HLP");
    // The dot in the folder's name must not pass for the start of an extension: cutting the path
    // there would give "v1.HLP".
    EXPECT_EQ(HelpFileFor(dir.path() + "/v1.2/quorvane"), "quorvane.HLP");
}

TEST(HomepageTest, OnlyWebAddressesWithAHostAreOpened) {
    EXPECT_TRUE(IsWebAddress(kHomepageAddress));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(IsWebAddress("HTTP://quorvane.example.org"));
    for (const char* refused :
         {"file:///etc/passwd", "ftp://example.org/", "mailto:someone@example.org",
          "/usr/bin/xterm", "https://", "https:///path", "javascript:alert(1)"})
        EXPECT_FALSE(IsWebAddress(refused)) << refused;
}

}  // namespace
