#include "win32_view/help_window.h"

#include <commctrl.h>

#include <algorithm>
#include <filesystem>

#include "platform/paths.h"
#include "platform/wide_text.h"
#include "win32_view/accessible_names.h"
#include "win32_view/controls.h"
#include "win32_view/dpi.h"
#include "win32_view/program_paths.h"

namespace quorvane::win32_view {
namespace {

constexpr wchar_t kClassName[] = L"quorvane.HelpWindow";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The window's size at 96 DPI, made smaller on a smaller screen.
constexpr int kWidth = 720;
constexpr int kHeight = 480;
constexpr int kMargin = 8;
constexpr int kPagesWidth = 220;
constexpr int kQueryHeight = 22;

enum Page { kContentsPage, kKeywordsPage, kSearchPage };

std::string Locate(const std::string& helpFile) {
    const std::filesystem::path given(win32::Wide(helpFile));
    if (given.is_absolute()) return helpFile;
    for (const std::string& folder : HelpSearchPlaces()) {
        const std::filesystem::path candidate = std::filesystem::path(win32::Wide(folder)) / given;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return win32::Utf8(candidate.wstring());
    }
    return helpFile;
}

// The text with each line ended by CR LF, as an edit control shows it.
std::wstring WithCrLf(const std::string& text) {
    std::wstring shown;
    for (const wchar_t c : win32::Wide(text)) {
        if (c == L'\n') shown += L'\r';
        shown += c;
    }
    return shown;
}

// Where a line holding exactly title begins in text, from position from on.
std::optional<std::size_t> LineOf(const std::wstring& text, const std::wstring& title,
                                  std::size_t from) {
    for (std::size_t at = text.find(title, from); at != std::wstring::npos;
         at = text.find(title, at + 1)) {
        const bool starts = at == 0 || text[at - 1] == L'\n';
        const std::size_t end = at + title.size();
        if (starts && (end == text.size() || text[end] == L'\r')) return at;
    }
    return std::nullopt;
}

HWND MakeChild(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle,
               const wchar_t* component, const wchar_t* accessibleName) {
    const HWND child = CreateWindowExW(exStyle, className, nullptr, WS_CHILD | WS_VISIBLE | style,
                                       0, 0, 0, 0, parent, nullptr, ProgramModule(), nullptr);
    SetAccessibleNames(child, accessibleName, win32::Utf8(component));
    return child;
}

void FillList(HWND list, const std::vector<std::string>& lines) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::Wide(line).c_str()));
}

}  // namespace

std::vector<std::string> HelpSearchPlaces() {
    return {CurrentFolder(), ParentDirectory(ProgramFile())};
}

HelpWindow::HelpWindow() {
    RegisterClassOnce(kClassName);
    createWindow(kClassName, L"quorvane ﾍﾙﾌﾟ", kStyle, WS_EX_CONTROLPARENT, nullptr);
    SetAccessibleNames(hwnd(), L"quorvane ﾍﾙﾌﾟ", "HelpWindow");
    const UINT dpi = DpiOf(hwnd());
    font_ = FontFor(window::kWindowFont, dpi);

    tabs_ = MakeChild(hwnd(), WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS, 0, L"HelpPages",
                      L"ﾍﾙﾌﾟのﾍﾟｰｼﾞ");
    for (const wchar_t* caption : {L"目次", L"ｷｰﾜｰﾄﾞ", L"検索"}) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<wchar_t*>(caption);
        TabCtrl_InsertItem(tabs_, TabCtrl_GetItemCount(tabs_), &tab);
    }
    const DWORD listStyle = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    contents_ =
        MakeChild(hwnd(), WC_LISTBOXW, listStyle, WS_EX_CLIENTEDGE, L"HelpContents", L"目次");
    keywords_ =
        MakeChild(hwnd(), WC_LISTBOXW, listStyle, WS_EX_CLIENTEDGE, L"HelpIndex", L"ｷｰﾜｰﾄﾞ");
    query_ = MakeChild(hwnd(), WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                       L"HelpQuery", L"検索する言葉");
    SendMessageW(query_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"検索する言葉"));
    results_ =
        MakeChild(hwnd(), WC_LISTBOXW, listStyle, WS_EX_CLIENTEDGE, L"HelpResults", L"検索結果");
    text_ = MakeChild(hwnd(), WC_EDITW,
                      WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      WS_EX_CLIENTEDGE, L"HelpText", L"ﾍﾙﾌﾟ");
    SetFontOfTree(hwnd(), font_.handle());

    // As large as it is meant to be, and no larger than the screen's work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = std::min<int>(Scaled(kWidth, dpi), work.right - work.left);
    const int height = std::min<int>(Scaled(kHeight, dpi), work.bottom - work.top);
    SetWindowPos(hwnd(), nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    showPage(kContentsPage);
    layOut();
}

HWND HelpWindow::control(const wchar_t* component) const {
    return FindComponent(hwnd(), component);
}

void HelpWindow::openFile(const std::string& helpFile) {
    openedFile_ = Locate(helpFile);
    document_ = window::HelpDocument::Load(openedFile_);
    headingAt_.clear();
    contentsAnchors_.clear();
    keywordAnchors_.clear();
    resultAnchors_.clear();
    FillList(results_, {});
    if (!document_) {
        shownText_ = win32::Wide("ﾍﾙﾌﾟﾌｧｲﾙ " + helpFile + " が見つかりません。");
        SetWindowTextW(text_, shownText_.c_str());
        FillList(contents_, {});
        FillList(keywords_, {});
        return;
    }
    // The document's own title names the window once it was found.
    const std::string title = document_->title().empty() ? "quorvane ﾍﾙﾌﾟ" : document_->title();
    SetWindowTextW(hwnd(), win32::Wide(title).c_str());
    SetAccessibleNames(hwnd(), win32::Wide(title), "HelpWindow");

    shownText_ = WithCrLf(window::HtmlPlainText(document_->html()));
    SetWindowTextW(text_, shownText_.c_str());
    // The sections' headings come in document order; each is looked for
    // after the one before it.
    std::size_t from = 0;
    std::vector<std::string> titles;
    for (const window::HelpSection& section : document_->sections()) {
        if (const auto at = LineOf(shownText_, win32::Wide(section.title), from)) {
            headingAt_.emplace_back(section.anchor, *at);
            from = *at;
        }
        titles.push_back(section.title);
        contentsAnchors_.push_back(section.anchor);
    }
    FillList(contents_, titles);
    titles.clear();
    for (const window::HelpKeyword& keyword : document_->keywords()) {
        titles.push_back(keyword.title);
        keywordAnchors_.push_back(keyword.anchor);
        const bool known = std::any_of(headingAt_.begin(), headingAt_.end(),
                                       [&](const auto& h) { return h.first == keyword.anchor; });
        if (!known)
            if (const auto at = LineOf(shownText_, win32::Wide(keyword.title), 0))
                headingAt_.emplace_back(keyword.anchor, *at);
    }
    FillList(keywords_, titles);
}

void HelpWindow::show() {
    ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd());
}

bool HelpWindow::showTopic(const std::string& anchor) {
    for (const auto& [heading, at] : headingAt_) {
        if (heading != anchor) continue;
        // The heading's line at the top of the text.
        const auto line = static_cast<int>(SendMessageW(text_, EM_LINEFROMCHAR, at, 0));
        const auto first = static_cast<int>(SendMessageW(text_, EM_GETFIRSTVISIBLELINE, 0, 0));
        SendMessageW(text_, EM_SETSEL, at, at);
        SendMessageW(text_, EM_LINESCROLL, 0, line - first);
        return true;
    }
    return false;
}

void HelpWindow::search(const std::string& words) {
    std::vector<std::string> titles;
    resultAnchors_.clear();
    if (document_) {
        for (const window::HelpSection* section : document_->search(words)) {
            titles.push_back(section->title);
            resultAnchors_.push_back(section->anchor);
        }
    }
    FillList(results_, titles);
}

void HelpWindow::chooseLine(HWND list) {
    const LRESULT line = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR) return;
    const std::vector<std::string>& anchors = list == contents_   ? contentsAnchors_
                                              : list == keywords_ ? keywordAnchors_
                                                                  : resultAnchors_;
    if (static_cast<std::size_t>(line) < anchors.size())
        showTopic(anchors[static_cast<std::size_t>(line)]);
}

void HelpWindow::showPage(int page) {
    TabCtrl_SetCurSel(tabs_, page);
    ShowWindow(contents_, page == kContentsPage ? SW_SHOW : SW_HIDE);
    ShowWindow(keywords_, page == kKeywordsPage ? SW_SHOW : SW_HIDE);
    ShowWindow(query_, page == kSearchPage ? SW_SHOW : SW_HIDE);
    ShowWindow(results_, page == kSearchPage ? SW_SHOW : SW_HIDE);
}

void HelpWindow::layOut() {
    RECT client;
    GetClientRect(hwnd(), &client);
    const UINT dpi = DpiOf(hwnd());
    const int margin = Scaled(kMargin, dpi);
    const int pagesWidth = std::min<int>(Scaled(kPagesWidth, dpi), client.right / 2);
    const int height = std::max<int>(0, client.bottom - 2 * margin);
    MoveWindow(tabs_, margin, margin, pagesWidth, height, TRUE);
    RECT page{margin, margin, margin + pagesWidth, margin + height};
    TabCtrl_AdjustRect(tabs_, FALSE, &page);
    const int pageWidth = std::max<int>(0, page.right - page.left);
    const int pageHeight = std::max<int>(0, page.bottom - page.top);
    MoveWindow(contents_, page.left, page.top, pageWidth, pageHeight, TRUE);
    MoveWindow(keywords_, page.left, page.top, pageWidth, pageHeight, TRUE);
    const int queryHeight = Scaled(kQueryHeight, dpi);
    MoveWindow(query_, page.left, page.top, pageWidth, queryHeight, TRUE);
    MoveWindow(results_, page.left, page.top + queryHeight + margin / 2, pageWidth,
               std::max(0, pageHeight - queryHeight - margin / 2), TRUE);
    const int textLeft = margin + pagesWidth + margin;
    MoveWindow(text_, textLeft, margin, std::max<int>(0, client.right - textLeft - margin), height,
               TRUE);
}

LRESULT HelpWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            layOut();
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE)
                showPage(TabCtrl_GetCurSel(tabs_));
            return 0;
        }
        case WM_COMMAND: {
            const auto from = reinterpret_cast<HWND>(lParam);
            const int notification = HIWORD(wParam);
            if (from == query_ && notification == EN_CHANGE) {
                std::wstring words(static_cast<std::size_t>(GetWindowTextLengthW(query_)) + 1,
                                   L'\0');
                words.resize(static_cast<std::size_t>(
                    GetWindowTextW(query_, words.data(), static_cast<int>(words.size()))));
                search(win32::Utf8(words));
            } else if ((from == contents_ || from == keywords_ || from == results_) &&
                       (notification == LBN_SELCHANGE || notification == LBN_DBLCLK)) {
                chooseLine(from);
            }
            return 0;
        }
        case WM_DPICHANGED: {
            font_ = FontFor(window::kWindowFont, HIWORD(wParam));
            SetFontOfTree(hwnd(), font_.handle());
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE:
            // Closed, it stays ready for the next F1.
            ShowWindow(hwnd(), SW_HIDE);
            return 0;
        default:
            return byDefault(message, wParam, lParam);
    }
}

}  // namespace quorvane::win32_view
