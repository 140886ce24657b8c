#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace lumivare::host {

// The part of a camera's GetDeviceInfo dataset that the tethers use. Parsing never fails:
// whatever the data does not hold reads as zero or empty.
struct DeviceInfo {
    DeviceInfo() = default;
    explicit DeviceInfo(const QByteArray &data);

    quint32 vendorExtensionID = 0;
    QString vendorExtension;
    QSet<quint16> operations;
    QSet<quint16> events;
    QSet<quint16> properties;
    QString manufacturer;
    QString model;
    QString deviceVersion;
    QString serialNumber; // may be empty
};

} // namespace lumivare::host
