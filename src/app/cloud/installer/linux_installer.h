#pragma once

#include "cloud/installer/app_installer.h"
#include "cloud/installer/install_folder.h"

#include <optional>

namespace lumivare {

// Installs an update of the self-contained install folder (see InstallFolder): checks the
// archive's checksum and Ed25519 signature, extracts it beside the folder and leaves the swap
// to a detached script that runs once this process has ended.
class LinuxInstaller final : public AppInstaller {
public:
    // publicKey: the maker's Ed25519 public key, base64 of its 32 raw bytes; without a valid one
    // the program never installs updates. currentVersion: the running version.
    LinuxInstaller(const QString &executablePath, const QByteArray &publicKey, const QString &currentVersion);

    QCoro::Task<bool> canInstall() override;
    QCoro::Task<> install(InstallPackage package) override;

    const std::optional<InstallFolder> &folder() const { return folder_; }

private:
    std::optional<InstallFolder> folder_;
    QByteArray publicKey_;
    QString currentVersion_;
};

} // namespace lumivare
