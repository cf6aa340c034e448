/*
 * Compares or hashes the contents of opened files, and gives a result only if each file still is
 * as it was when opened. ContentReader delivers a file in pieces up to the length measured at
 * opening; once next() has returned 0, requireUnchanged() confirms the end and the status.
 * CompareContents first compares bytes in step and, at a difference, starts over with new readers
 * to hash both sides. The buffers belong to the caller and are reused from file to file.
 */
#include "core/file_contents.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "core/errors.h"
#include "platform/sha256.h"

namespace quorvane {
namespace {

constexpr std::string_view kShrank = "読む間に短くなりました";
constexpr std::string_view kChanged = "読む間に変わりました";

// Each byte gives two digits, high half first: 0xA7 becomes "a7".
std::string HexOf(const Sha256::Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// A shortage says nothing about the file, so it gets an error type of its own.
[[noreturn]] void ThrowReadError(const FilePlace& place, const SystemError& error) {
    if (error.isShortage()) throw ResourceError(place.path(), error.reason());
    throw FileReadError(place.path(), error.reason());
}

// One opened file, read from its start to the length it was opened with.
class ContentReader {
  public:
    // Keeps references only: file and place must outlive the reader.
    ContentReader(const OpenedFile& file, const FilePlace& place)
        : file_(file), place_(place), length_(static_cast<std::uint64_t>(file.status.length)) {}

    // The next piece, read whole into out: its length, 0 once the measured
    // length is read.
    std::size_t next(std::uint8_t* out) {
        // The minimum is taken in 64 bits before narrowing. A file of 614400 bytes comes as
        // 262144, 262144 and 90112 bytes, then 0; an empty file gives 0 at once.
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(ContentBuffers::kPiece, length_ - done_));
        // A read may return fewer bytes than asked for, so it is repeated until the piece is
        // whole; CompareContents relies on that to keep both sides aligned.
        for (std::size_t got = 0; got < wanted;) {
            SystemError error;
            const auto n = file_.handle.readSomeAt(done_ + got, out + got, wanted - got, error);
            if (!n) ThrowReadError(place_, error);
            // Reading nothing before the measured length is reached means the file now ends
            // earlier.
            if (*n == 0) throw FileReadError(place_.path(), std::string(kShrank));
            got += *n;
        }
        done_ += wanted;
        return wanted;
    }

    // After the last piece: the file ends there, and is still as it was
    // opened, so that every fact of it is of one state.
    void requireUnchanged() const {
        SystemError error;
        std::uint8_t beyond = 0;
        // Asks for one byte past the measured length: getting one shows that the file grew.
        const auto n = file_.handle.readSomeAt(length_, &beyond, 1, error);
        if (!n) ThrowReadError(place_, error);
        // Taken after the contents were read, so that a write during the reading can show in the
        // length or the last-write time.
        const auto now = file_.handle.statusNow(error);
        if (!now) ThrowReadError(place_, error);
        const FileStatus& then = file_.status;
        if (*n != 0 || now->length != then.length ||
            now->lastWrite.seconds != then.lastWrite.seconds ||
            now->lastWrite.nanoseconds != then.lastWrite.nanoseconds)
            throw FileReadError(place_.path(), std::string(kChanged));
    }

  private:
    const OpenedFile& file_;
    const FilePlace& place_;
    std::uint64_t length_;
    std::uint64_t done_ = 0;
};

void StopIfAsked(const Stopping& stopping) {
    // An empty function means that nobody can stop the work.
    if (stopping && stopping()) throw ComparisonStopped();
}

std::string HashOf(ContentReader& reader, std::uint8_t* buffer, const Stopping& stopping) {
    Sha256 hash;
    for (;;) {
        StopIfAsked(stopping);
        const std::size_t n = reader.next(buffer);
        if (n == 0) break;
        hash.add({buffer, n});
    }
    return HexOf(hash.finish());
}

}  // namespace

std::uint8_t* ContentBuffers::first() {
    // Left uninitialised, which is fine as only the bytes a read has filled are used.
    if (!first_) first_ = std::make_unique_for_overwrite<std::uint8_t[]>(kPiece);
    return first_.get();
}

std::uint8_t* ContentBuffers::second() {
    if (!second_) second_ = std::make_unique_for_overwrite<std::uint8_t[]>(kPiece);
    return second_.get();
}

ComparedContents CompareContents(const OpenedFile& a, const FilePlace& placeA, const OpenedFile& b,
                                 const FilePlace& placeB, bool hashesOfSame,
                                 ContentBuffers& buffers, const Stopping& stopping) {
    ComparedContents found;
    std::uint8_t* const bytesA = buffers.first();
    std::uint8_t* const bytesB = buffers.second();
    {
        // The bytes are compared; hashed only where a hash of equal bytes is asked for.
        ContentReader readerA(a, placeA);
        ContentReader readerB(b, placeB);
        std::optional<Sha256> hash;
        if (hashesOfSame) hash.emplace();
        // Holds until a piece differs, so two empty files are the same, and their hash, if asked
        // for, is that of no bytes.
        found.same = true;
        for (;;) {
            StopIfAsked(stopping);
            const std::size_t n = readerA.next(bytesA);
            // Both readers advance by the same amounts, so n counts for both buffers and its 0
            // ends both files.
            readerB.next(bytesB);  // as long: the lengths are equal
            if (n == 0) break;
            if (std::memcmp(bytesA, bytesB, n) != 0) {
                found.same = false;
                // No check for changes is needed here, since the second reading below makes it for
                // both files.
                break;
            }
            if (hash) hash->add({bytesA, n});
        }
        if (found.same) {
            readerA.requireUnchanged();
            readerB.requireUnchanged();
            // The bytes were equal, so hashing side A alone serves for both.
            if (hash) found.hashA = found.hashB = HexOf(hash->finish());
            return found;
        }
    }
    // The evidence of a difference: each side's hash, read again from its start.
    ContentReader readerA(a, placeA);
    // New readers begin at offset 0 again, whereas the first pair stopped at the differing piece.
    ContentReader readerB(b, placeB);
    found.hashA = HashOf(readerA, bytesA, stopping);
    found.hashB = HashOf(readerB, bytesB, stopping);
    // Both checks wait until both hashes are done, so a change to A while B is being read can be
    // noticed too.
    readerA.requireUnchanged();
    readerB.requireUnchanged();
    return found;
}

std::string ContentHashOf(const OpenedFile& file, const FilePlace& place, ContentBuffers& buffers,
                          const Stopping& stopping) {
    ContentReader reader(file, place);
    std::string hash = HashOf(reader, buffers.first(), stopping);
    // Must follow the hashing: a hash is returned only if the file passed this check.
    reader.requireUnchanged();
    return hash;
}

}  // namespace quorvane
