#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumivare::host {

// Where the computer's identity is read from; tests point these at files of their own.
struct MachineIdSources {
    QString machineIdFile = QStringLiteral("/etc/machine-id");
    // Readable by root only on most systems.
    QString productUuidFile = QStringLiteral("/sys/class/dmi/id/product_uuid");
};

// A stable identifier of this computer for this program, as upper-case UUID text, or none.
// Read from the systemd machine id, else the DMI product UUID when it is readable; a value that
// is not a well-formed identifier counts as missing.
//
// The raw machine id is confidential (machine-id(5): never to be exposed on the network), and
// this identifier travels to the studio backend, so what is answered is the application-specific
// identifier derived from it the way systemd does it (sd_id128_get_machine_app_specific):
// HMAC-SHA256 keyed with the 16 identifier bytes over this program's own 16-byte id, the first
// 16 bytes marked as a version 4 UUID. It is the same on every start and says nothing of the
// raw id.
std::optional<QString> readMachineId(const MachineIdSources &sources = {});

// The derivation above, from the 16 raw bytes of an identifier.
QString appSpecificId(const QByteArray &rawId);

} // namespace lumivare::host
