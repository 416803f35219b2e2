#pragma once
// The state file of one actuator: its stored data as text, written so that a killed
// program never leaves a half-written file behind.
#include "StoredData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qlnk {

std::string formatStateFile(const StoredData &data, std::string_view title);
// The stored data, or nothing (with the reason) when the text is not a complete state file.
std::optional<StoredData> parseStateFile(std::string_view text, std::string &problem);

// Writes beside the file and renames over it; false with a reason when that fails.
bool writeFileAtomic(const std::filesystem::path &path, const std::string &content,
                     std::string &problem);
// The whole file; false when it cannot be read.
bool readWholeFile(const std::filesystem::path &path, std::string &content);

}  // namespace qlnk
