#pragma once
// PTP datasets written the way cameras send them, for the simulated cameras and the tests.

#include "ptp/ptp_codes.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumivare::testing {

// Little-endian fields, arrays and strings one after the other.
class PtpDataset {
public:
    PtpDataset &u16(quint16 value);
    PtpDataset &u32(quint32 value);
    PtpDataset &u64(quint64 value);
    PtpDataset &u16Array(const QList<quint16> &values);
    PtpDataset &u32Array(const QList<quint32> &values);
    // A PTP string: the count of UTF-16 units with the terminating 0, the units, the 0; a single
    // 0 byte for an empty text. A text longer than 254 units is cut there.
    PtpDataset &string(const QString &text);

    QByteArray bytes;
};

// What a simulated camera says about one object; everything else in the dataset is 0.
struct ObjectInfoFields {
    quint32 storageID = 0x00010001;
    quint16 format = ptp::FormatExifJpeg;
    quint32 size = 0;
    quint32 imageWidth = 0;
    quint32 imageHeight = 0;
    quint32 bitDepth = 0;
    quint32 parent = 0;
    QString name;
    QString captureDate;
    QString modificationDate;
};

// The ObjectInfo dataset of the object: a folder (FormatAssociation) is a generic folder, the
// keywords are empty.
QByteArray objectInfoDataset(const ObjectInfoFields &fields);

} // namespace lumivare::testing
