#pragma once

#include <map>
#include <string>

#include "test_support.h"

namespace quorvane::test {

// A folder served as a share across a network would serve it: the bench's
// slow share (every request answered a millisecond late, nothing cached by
// the kernel) mounted over source. requestsServed() unmounts it and gives the
// requests it served, by kind ("getattr", "open", "read", "release"...).
class SlowShareMount {
  public:
    explicit SlowShareMount(const std::string& source);
    ~SlowShareMount();
    SlowShareMount(const SlowShareMount&) = delete;
    SlowShareMount& operator=(const SlowShareMount&) = delete;

    // Where source is seen through the share.
    const std::string& path() const { return mounted_.path(); }
    std::map<std::string, long> requestsServed();

  private:
    void unmount();

    TempDir mounted_;
    int pid_ = -1;
    int counts_ = -1;  // the share's standard error, where it writes its counts
    std::string countsText_;
};

}  // namespace quorvane::test
