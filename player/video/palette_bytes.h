// The palettes the library hands over: red, green and blue bytes for each entry of the
// movie's palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "smk/format.h"

namespace vid {

using smk::format::kPaletteEntries;
inline constexpr size_t kPaletteBytes = 3 * kPaletteEntries;
using PaletteBytes = std::array<uint8_t, kPaletteBytes>;

}  // namespace vid
