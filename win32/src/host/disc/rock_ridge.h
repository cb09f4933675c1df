// Rock Ridge names: the POSIX name of an ISO 9660 record, kept in the NM entries of its
// system use area (and of the continuation areas that area points to).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "sector_source.h"

namespace win32 {

// The bytes of a record's system use area that Rock Ridge entries skip (the SP entry of the
// root folder's first record says how many), or nothing when the volume has no Rock Ridge
// entries. `first` is that record.
std::optional<uint8_t> rockRidgeSkip(std::span<const uint8_t> first);

// The system use area of a record, with `skip` bytes left out; empty for a damaged record.
std::span<const uint8_t> systemUseArea(std::span<const uint8_t> record, uint8_t skip);

// The name the NM entries of `area` spell, continuation areas read from `sectors`; nothing when
// there are none. Damaged entries end the search, keeping what came before them.
std::optional<std::string> rockRidgeName(const SectorSource& sectors,
                                         std::span<const uint8_t> area);

}  // namespace win32
