#pragma once

// The standard message codec: the values that cross between the application logic and the host.
//
// Values are QVariants of these types only:
//   null (an invalid QVariant), bool, int (32 bit), qint64, double, QString, QByteArray,
//   QVariantList (of values) and QVariantMap (string keys, values).
//
// Byte layout (all numbers little-endian): one type byte, then the payload.
//   0x00 null
//   0x01 true                0x02 false
//   0x03 int32               4 bytes
//   0x04 int64               8 bytes
//   0x05 double              8 bytes (IEEE 754)
//   0x06 string              size, then that many bytes of UTF-8
//   0x07 bytes               size, then the bytes
//   0x08 list                size (count), then each value
//   0x09 map                 size (count), then key (a string value, with its type byte) and value, pairs
// A size is an unsigned LEB128 number (7 bits a byte, low bits first, high bit = more follows),
// at most 5 bytes and below 2^31.
// A message is exactly one value; trailing bytes are an error.
//
// Decoding rules (anything else is a DecodeError, never a crash or an out-of-bounds read):
//   - strings must be valid UTF-8 (no overlong forms, surrogates or code points above U+10FFFF);
//     a leading U+FEFF is kept as a character;
//   - map keys must be strings and appear once;
//   - lists and maps nest at most 64 deep (kMaxNesting);
//   - decoded values always have the types listed above (int32 -> int, int64 -> qint64).
// Encoding writes each value by its QVariant type, so int and qint64 keep their width across a
// round trip. For convenience it also takes the other integer types (8/16-bit ones as int32, the
// wider and unsigned ones as int64), float (as double), QStringList (a list of strings) and
// QVariantHash (a map, keys in sorted order); a QVariant holding nullptr is null. Any other type,
// an unsigned value above INT64_MAX, a size of 2^31 or more, or deeper nesting throws EncodeError.
// A QString with unpaired surrogates is written the way QString::toUtf8 writes it ('?').

#include "base/errors.h"

#include <QByteArray>
#include <QVariant>

#include <string>

namespace lumivare::channel {

// Bytes that are not a well-formed message.
class DecodeError : public Error {
public:
    explicit DecodeError(const std::string &what) : Error(QString::fromStdString(what)) {}
};

// A value that the codec cannot write (a programming error of the sender).
class EncodeError : public Error {
public:
    explicit EncodeError(const std::string &what) : Error(QString::fromStdString(what)) {}
};

// The deepest nesting of lists and maps that is written and read.
inline constexpr int kMaxNesting = 64;

// Throws EncodeError for a value it cannot write.
QByteArray encodeMessage(const QVariant &value);
// Throws DecodeError on malformed bytes; never reads out of bounds.
QVariant decodeMessage(const QByteArray &bytes);

} // namespace lumivare::channel
