#include "core/time_text.h"

#include "platform/local_time.h"

namespace quorvane {
namespace {

// 1-based position of the first blank, 0 when there is none.
std::size_t FirstBlankPosition(const std::string& text) {
    const auto at = text.find(' ');
    return at == std::string::npos ? 0 : at + 1;
}

void DropFirstTwoBytes(std::string& text) {
    if (text.size() < 3)
        text.clear();
    else
        text.erase(0, 2);
}

}  // namespace

std::string SizeText(std::int64_t size) { return std::to_string(size); }

std::string NormalizeTimeText(std::string text) {
    const std::size_t length = text.size();
    if (length <= 10) return text + " 00:00:00";
    const std::size_t blank = FirstBlankPosition(text);
    if (blank > 0 && length - blank < 8)
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(blank), '0');
    return text;
}

std::optional<std::string> TimeTextOf(const FileStatus& status, const RegionalSettings& settings) {
    if (status.kind != FileKind::Regular) return std::nullopt;
    const auto local = LocalWriteTime(status.lastWrite);
    if (!local) return std::nullopt;
    return NormalizeTimeText(DateTimeToStr(*local, settings));
}

void AlignTimeTexts(std::string& a, std::string& b) {
    const std::size_t pa = FirstBlankPosition(a);
    const std::size_t pb = FirstBlankPosition(b);
    if (pa > pb)
        DropFirstTwoBytes(a);
    else if (pa < pb)
        DropFirstTwoBytes(b);
}

}  // namespace quorvane
