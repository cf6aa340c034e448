/*
 * Decodes the version block's small fixed records field by field in stored order, giving nothing
 * when the view ends early.
 */
#include "version_resource/version_block_structures.h"

#include "version_resource/field_reader.h"

namespace quorvane::version_block {

std::optional<NodeHeader> NodeHeader::Read(const ByteView& bytes, std::size_t at) {
    NodeHeader h;
    FieldReader r(bytes, at);
    // Lengths are returned as stored, not checked against the view.
    if (!r.read(h.length, h.valueLength, h.type)) return std::nullopt;
    return h;
}

std::optional<TranslationEntry> TranslationEntry::Read(const ByteView& bytes, std::size_t at) {
    TranslationEntry e;
    FieldReader r(bytes, at);
    if (!r.read(e.language, e.codePage)) return std::nullopt;
    return e;
}

}  // namespace quorvane::version_block
