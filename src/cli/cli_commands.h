#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvane::cli {

inline constexpr int kExitSame = 0;
inline constexpr int kExitDifferent = 1;
inline constexpr int kExitError = 2;

struct CompareOptions {
    std::optional<std::string> dataFile;  // compare a data file's records instead of directory A
    std::string directoryA;
    std::string directoryB;
    std::optional<std::string> reportFile;  // -o
};

// Each command writes its output to standard output and its errors to standard
// error, and gives the exit status. Errors raised by the core propagate.
int RunCompare(const CompareOptions& options);
int RunSave(const std::string& directoryA, const std::string& dataFile,
            const std::vector<std::string>& names);
int RunInfo(const std::string& file, bool firstTranslationOnly);

void PrintError(const std::string& message);

}  // namespace quorvane::cli
