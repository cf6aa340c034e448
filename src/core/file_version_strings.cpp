#include "core/file_version_strings.h"

#include "platform/user_language.h"
#include "version_resource/byte_source.h"
#include "version_resource/pe_version_resource.h"

namespace quorvane {
namespace {

// A batch of opens reads each file's first bytes ahead: the reader's first
// read, the head of the file, is served from them.
static_assert(kPeHeadBytes <= kReadAheadBytes);

// An open file as the reader's source, of the size it was measured at.
class FileByteSource final : public ByteSource {
  public:
    FileByteSource(const FileHandle& file, std::uint64_t size) : file_(file), size_(size) {}

    std::uint64_t size() const override { return size_; }
    bool readAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const override {
        return file_.readAt(offset, length, out);
    }

  private:
    const FileHandle& file_;
    std::uint64_t size_;
};

}  // namespace

VersionStrings VersionStringsOf(const OpenedFile& file, VersionLookup lookup) {
    if (!file.handle.valid() || file.status.kind != FileKind::Regular || file.status.length <= 0)
        return {};
    static const std::uint16_t userLanguage = UserInterfaceLanguage();
    const FileByteSource source(file.handle, static_cast<std::uint64_t>(file.status.length));
    return VersionStringsOf(source, lookup, userLanguage);
}

}  // namespace quorvane
