#pragma once
// The program's resources (texts, pictures, icons) are built into its static library and
// registered by hand: once, before the first read of any of them.

namespace cmdtool {

void initResources();

}  // namespace cmdtool
