/*
 * Holds the state behind the help window's pages. open locates and loads a file, then copies the
 * sections and keywords into lines of title and anchor; search later refills the results from the
 * loaded document. Since the lines are copies, a view can read them without touching the document.
 */
#include "window/help_topics.h"

#include "platform/file_handle.h"
#include "platform/paths.h"
#include "window/layout.h"

namespace quorvane::window {
namespace {

// Tries the places in order and takes the first that holds a regular file. A name with a path is
// not looked for.
std::string Located(const std::string& helpFile, const std::vector<std::string>& places) {
    if (!IsPlainFileName(helpFile)) return helpFile;
    for (const std::string& place : places) {
        const std::string candidate = JoinPath(place, helpFile);
        if (!CheckRegularFile(candidate)) return candidate;
    }
    return helpFile;
}

}  // namespace

void HelpTopics::open(const std::string& helpFile, const std::vector<std::string>& places) {
    openedFile_ = Located(helpFile, places);
    document_ = HelpDocument::Load(openedFile_);
    // Cleared before the document is tested, so that a failed open leaves no lines of the file
    // shown before.
    contents_.clear();
    keywords_.clear();
    results_.clear();
    missingText_.clear();
    if (!document_) {
        // Names the file as the caller gave it, not the path that was tried.
        missingText_ = "ﾍﾙﾌﾟﾌｧｲﾙ " + helpFile + " が見つかりません。";
        return;
    }
    for (const HelpSection& section : document_->sections())
        contents_.push_back({section.title, section.anchor});
    for (const HelpKeyword& keyword : document_->keywords())
        keywords_.push_back({keyword.title, keyword.anchor});
}

std::string HelpTopics::title() const {
    if (document_ && !document_->title().empty()) return document_->title();
    return std::string(HelpWindowLayout().caption);
}

const std::vector<HelpLine>& HelpTopics::lines(HelpPage page) const {
    switch (page) {
        case HelpPage::Contents:
            return contents_;
        case HelpPage::Keywords:
            return keywords_;
        case HelpPage::Search:
            break;
    }
    // The search page is returned here, after the switch, so that the function has a result for
    // whatever value it gets.
    return results_;
}

std::optional<std::string> HelpTopics::anchorOf(HelpPage page, std::size_t line) const {
    const std::vector<HelpLine>& shown = lines(page);
    if (line >= shown.size()) return std::nullopt;
    return shown[line].anchor;
}

void HelpTopics::search(std::string_view words) {
    // Old results go first, so a search without a document or without a match leaves the page
    // empty.
    results_.clear();
    if (!document_) return;
    for (const HelpSection* section : document_->search(words))
        results_.push_back({section->title, section->anchor});
}

}  // namespace quorvane::window
