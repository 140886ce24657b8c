/*
 * Fills the struct in one pass over the dataset, front to back. Strings and arrays vary in length,
 * so no field has a fixed place: the unused ones must still be read, in this order, to bring the
 * reader to the next.
 */
#include "host/camera/device_info.h"

#include "ptp/ptp_reader.h"

namespace lumivare::host {

namespace {

QSet<quint16> toSet(const QList<quint16> &codes)
{
    return QSet<quint16>(codes.begin(), codes.end());
}

} // namespace

DeviceInfo::DeviceInfo(const QByteArray &data)
{
    ptp::PTPReader reader(data);
    reader.u16(); // StandardVersion
    vendorExtensionID = reader.u32();
    reader.u16(); // VendorExtensionVersion
    vendorExtension = reader.string();
    reader.u16(); // FunctionalMode
    operations = toSet(reader.u16Array());
    events = toSet(reader.u16Array());
    properties = toSet(reader.u16Array());
    reader.u16Array(); // CaptureFormats
    reader.u16Array(); // ImageFormats
    manufacturer = reader.string();
    model = reader.string();
    deviceVersion = reader.string();
    serialNumber = reader.string();
}

} // namespace lumivare::host
