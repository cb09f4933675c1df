// Rock Ridge fields of an ISO 9660 record, kept in its system use area (and in the continuation
// areas that area points to): its POSIX name, and where a folder moved out of a deep path is.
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

// What the Rock Ridge entries of a record say.
struct RockRidgeFields {
  std::optional<std::string> name;      // the POSIX name, as the NM entries spell it
  std::optional<uint32_t> movedFolder;  // the block of the folder the record stands for (CL)
  bool moved = false;                   // the record is of a folder moved here (RE)
};

// The Rock Ridge fields of system use area `area`, continuation areas read from `sectors`.
// Damaged entries end the search, keeping what came before them.
RockRidgeFields rockRidgeFields(const SectorSource& sectors, std::span<const uint8_t> area);

}  // namespace win32
