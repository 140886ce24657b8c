#pragma once

#include <QString>

#include <optional>

namespace lumivare {

// The self-contained folder the program is installed in:
//   <folder>/.lumivare-install   marker file (its content is not read)
//   <folder>/bin/<executable>    the executables; the running one is started again after an update
//   <folder>/lib/                the libraries the executables load
//   <folder>/VERSION             the installed version
// An update archive holds the same entries at its top level. Beside the folder, in the folder
// that holds it, an update uses "<folder>.old" (the previous version during the swap), a fresh
// ".Lumivare-update-XXXXXX" (the new version before the swap) and a short-lived probe file.
struct InstallFolder {
    QString folder;     // absolute, without a trailing separator
    QString executable; // the executable's path relative to folder ("bin/lumivare")

    static constexpr const char *markerName = ".lumivare-install";
    static constexpr const char *versionName = "VERSION";
    // The new version's folder before the swap: this and six random characters. Earlier
    // versions used the name alone.
    static constexpr const char *stagingPrefix = ".Lumivare-update-";
    static constexpr const char *legacyStagingName = ".Lumivare-update";

    // The install folder of an executable lying in its bin folder, or none when the executable
    // is not inside one (a build tree, a system-wide package).
    static std::optional<InstallFolder> of(const QString &executablePath);

    QString parent() const;         // the folder that holds the install folder
    QString oldCopy() const;        // folder + ".old"
    QString probeFile() const;      // parent/.lumivare-update-probe
    QString executablePath() const; // folder/executable
};

} // namespace lumivare
