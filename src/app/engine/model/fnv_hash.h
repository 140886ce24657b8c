#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace lumivare {

// The 32-bit FNV-1a hash (offset basis 0x811C9DC5, prime 16777619) of the bytes. Keys made from
// it outlive the program run, so it never changes.
std::uint32_t fnv1a32(QByteArrayView bytes);

} // namespace lumivare
