#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace quorvane::test {

// The file dialogs that a test's views were asked to show, and the answers
// the test gave for the next ones: each dialog takes the first answer left,
// and "" or no answer left cancels it. Text is the view's string type.
template <typename Dialog, typename Text>
struct FileDialogAnswers {
    std::vector<Dialog> fileDialogs;
    std::deque<Text> fileAnswers;  // what the next file dialogs return ("" cancels)

    // The answer to one dialog; nothing where it was cancelled.
    std::optional<Text> answerFileDialog(const Dialog& dialog) {
        fileDialogs.push_back(dialog);
        if (fileAnswers.empty()) return std::nullopt;
        Text next = std::move(fileAnswers.front());
        fileAnswers.pop_front();
        if (next == Text()) return std::nullopt;
        return next;
    }
};

}  // namespace quorvane::test
