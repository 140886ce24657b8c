#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace lumivare {

// A downloaded update as the installer receives it: the archive, the SHA-256 it was verified
// against (lowercase hexadecimal), the maker's detached Ed25519 signature of its bytes, and the
// version the feed offered it as. The signature covers the bytes only, so the archive's own
// VERSION must be that version, and newer than the running one: an older signed archive is no
// way back.
struct InstallPackage {
    QString path;
    QString sha256;
    QByteArray signature;
    QString version;
};

// Replaces the running program with the one in a downloaded package.
class AppInstaller {
public:
    virtual ~AppInstaller() = default;

    // Whether this program can replace itself at all; never fails.
    virtual QCoro::Task<bool> canInstall() = 0;
    // Installs the package. On success the process ends (through quit) and a detached helper
    // puts the new version in place and starts it; otherwise it fails with an Error whose text
    // says why, and the running program is left as it was.
    virtual QCoro::Task<> install(InstallPackage package) = 0;

    // The installer of this platform for the running executable; none where the program cannot
    // replace itself.
    static std::shared_ptr<AppInstaller> forPlatform();

    // Ends the process with the exit code; replaceable (tests and tools). By default it leaves
    // the event loop with the code, which ends the program.
    static std::function<void(int)> quit;
};

} // namespace lumivare
