// The surroundings of a fuzz target that reads the program module's resources: one resource,
// whose bytes each input gives, and a headless screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/resource.h"

// Makes the bytes the module's only resource, found by its type (RT_BITMAP, ...) and number;
// they are copied into memory of exactly their size, aligned as the packed resources are.
void setModuleResource(LPCSTR type, uint16_t id, const uint8_t* data, size_t size);

// The headless backend with no script and no log, as the target's LLVMFuzzerInitialize sets
// it up before the first window is made.
void useHeadlessBackend();
