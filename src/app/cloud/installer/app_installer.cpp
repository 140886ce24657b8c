/*
 * Supplies two process-wide defaults of the updater: ending the program by leaving the event loop,
 * and a LinuxInstaller built from the running executable's path and the public key and version
 * fixed at compile time.
 */
#include "cloud/installer/app_installer.h"

#include "cloud/installer/linux_installer.h"

#include <QCoreApplication>

#ifndef LUMIVARE_UPDATE_PUBLIC_KEY
#define LUMIVARE_UPDATE_PUBLIC_KEY ""
#endif
#ifndef LUMIVARE_VERSION
#define LUMIVARE_VERSION "0"
#endif

namespace lumivare {

std::function<void(int)> AppInstaller::quit = [](int code) { QCoreApplication::exit(code); };

std::shared_ptr<AppInstaller> AppInstaller::forPlatform()
{
    return std::make_shared<LinuxInstaller>(QCoreApplication::applicationFilePath(),
                                            QByteArray(LUMIVARE_UPDATE_PUBLIC_KEY), QStringLiteral(LUMIVARE_VERSION));
}

} // namespace lumivare
