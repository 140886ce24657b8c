#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumivare::ptp {

// A forgiving little-endian reader of PTP datasets. No read fails: a value that the data does
// not hold reads as 0 (and the reader stands at the end), an array count larger than the data
// is cut to what fits, a string beyond the end is empty. Camera data is never trusted: every
// count is measured against the bytes actually present.
class PTPReader {
public:
    PTPReader() = default;
    explicit PTPReader(QByteArray data) : data_(std::move(data)) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    QList<quint16> u16Array();
    QList<quint32> u32Array();
    // A PTP string: an 8-bit count of UTF-16 code units (the terminating 0 included), then the
    // units. Units after the first 0 are dropped; invalid UTF-16 becomes U+FFFD.
    QString string();

    const QByteArray &data() const { return data_; }
    qsizetype offset() const { return offset_; }
    qsizetype remaining() const { return data_.size() - offset_; }

private:
    QByteArray data_;
    qsizetype offset_ = 0;
};

} // namespace lumivare::ptp
