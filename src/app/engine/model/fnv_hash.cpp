/*
 * Folds the bytes into one 32-bit value, xor before multiply; empty input returns the starting
 * value.
 */
#include "engine/model/fnv_hash.h"

namespace lumivare {

std::uint32_t fnv1a32(QByteArrayView bytes)
{
    std::uint32_t hash = 0x811C9DC5u;
    for (const char c : bytes) {
        // Through unsigned char, so a byte above 0x7F is not sign-extended into the upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace lumivare
