#pragma once

#include <QByteArray>

#include <optional>

namespace lumivare::host {

// Reading the dataset of Sony's GetAllExtDevicePropInfo: a 64-bit record count (its high half is
// skipped), then property records back to back: code (2), data type (2), two flag bytes, the
// default value, the current value, a form flag (1: range of three values; 2: a 2-byte count and
// that many values; anything else: no form).
//
// Every size comes from the camera, so the walk computes in 64 bits and never reads or skips past
// the bytes received: a value that the data does not hold ends the walk with nothing found.
namespace SonyProps {

// A little-endian cursor over the dataset; a read or skip that does not fit fails and leaves the
// position where it was.
class Reader {
public:
    explicit Reader(const QByteArray &data) : data_(data) {}

    std::optional<quint8> u8();
    std::optional<quint16> u16();
    std::optional<quint32> u32();
    bool skip(qint64 bytes);

    qint64 offset() const { return offset_; }
    qint64 remaining() const { return qint64(data_.size()) - offset_; }

private:
    bool fits(qint64 bytes) const { return bytes >= 0 && bytes <= remaining(); }

    const QByteArray &data_;
    qint64 offset_ = 0;
};

struct Property {
    quint16 type = 0;
    quint32 value = 0; // zero-extended, also for the signed types
};

// Moves the reader past one value of the data type: 1 to 0x0A the integer widths (1, 2, 4, 8,
// 16 bytes), 0xFFFF a PTP string, bit 0x4000 an array (a 4-byte count of elements of the type in
// the low 12 bits). False for an unknown type and for a value that runs past the end.
bool skipValue(quint16 type, Reader &reader);

// The current value of the property, walking the records; none when it is not there, when its
// type is not an integer of at most 32 bits, or when a record before it has an unknown type.
std::optional<Property> find(quint16 code, const QByteArray &data);

// The raw fallback: the first place where the code is followed by the type 4 (unsigned 16-bit),
// answered with the 16-bit value 8 bytes after it (behind the flags and a 2-byte default).
std::optional<quint16> scan(quint16 code, const QByteArray &data);

// The number of shots waiting in the camera's memory, from the counter 0xD215; none when the
// data has no counter.
std::optional<int> objectsInMemory(const QByteArray &data);

} // namespace SonyProps

} // namespace lumivare::host
