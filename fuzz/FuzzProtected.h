#pragma once

#include "protect/TProtection.h"

// The password of the protected-file seeds and fuzz target, and the quickest key derivation
// that libsodium allows, with which the seeds are sealed.
inline constexpr char kFuzzPassword[] = "fuzz";
inline constexpr TKdfParams kFuzzKdf{1, 8};
