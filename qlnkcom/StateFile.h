#pragma once
// The state file of one actuator: its stored data as text (written with Files.h, so that a
// killed program never leaves a half-written file behind).
#include "StoredData.h"

#include <optional>
#include <string>
#include <string_view>

namespace qlnk {

std::string formatStateFile(const StoredData &data, std::string_view title);
// The stored data, or nothing (with the reason) when the text is not a complete state file.
std::optional<StoredData> parseStateFile(std::string_view text, std::string &problem);

}  // namespace qlnk
