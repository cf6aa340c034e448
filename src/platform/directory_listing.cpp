#include "platform/directory_listing.h"

#include <algorithm>

namespace quorvane {

void DirectoryListing::sortByName() {
    const std::string& names = names_;
    std::sort(entries_.begin(), entries_.end(), [&names](const Entry& a, const Entry& b) {
        return std::string_view(names.data() + a.offset, a.length) <
               std::string_view(names.data() + b.offset, b.length);
    });
}

}  // namespace quorvane
