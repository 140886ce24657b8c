#pragma once

#include <QString>

namespace lumivare {

// Where the Drive REST client sends its requests: Google's API base address (upload paths and
// file paths are appended to it) and the Drive web site whose "/drive/folders/{id}" opens a
// folder. The build gives the defaults (LUMIVARE_DRIVE_API_BASE, LUMIVARE_DRIVE_WEB_BASE);
// tests point them at a fake.
struct DriveRestSettings {
    QString apiBase;
    QString webBase;

    static DriveRestSettings fromBuild();
};

} // namespace lumivare
