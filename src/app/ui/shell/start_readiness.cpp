/*
 * Takes a snapshot of the services as four flags and turns the unmet ones into translated to-do
 * items. The snapshot does not follow later changes, so readinessOf() has to be called again for a
 * current answer.
 */
#include "ui/shell/start_readiness.h"

#include "camera/camera_service.h"
#include "cloud/account/kiosk_account.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"

namespace lumivare::ui {

QStringList StartReadiness::missing() const
{
    QStringList items;
    // Drive is mentioned only once the account is there, so the list holds three items at most.
    if (!account)
        items << l10n::tr(QStringLiteral("sign in the studio account"));
    else if (!drive)
        items << l10n::tr(QStringLiteral("connect Google Drive"));
    if (!camera)
        items << l10n::tr(QStringLiteral("connect the camera"));
    if (!pin)
        items << l10n::tr(QStringLiteral("change the staff PIN"));
    return items;
}

StartReadiness readinessOf(AppController &controller)
{
    StartReadiness readiness;
    const std::optional<BoothAccount> &account = controller.account().account();
    readiness.account = controller.online().configured() && account.has_value();
    // readiness.account implies that the optional holds a value, so the short circuit keeps an
    // empty account from being dereferenced.
    readiness.drive = readiness.account && account->driveReady;
    const CameraService &camera = controller.camera();
    // Only an explicit false counts against the camera, the same test as in cameraText().
    readiness.camera = camera.status() == CameraStatus::ready && camera.canCapture() != false;
    readiness.pin = !controller.kiosk().staffPinIsDefault();
    return readiness;
}

QString missingHeading(int missingCount)
{
    if (missingCount == 1)
        return l10n::tr(QStringLiteral("One more step before\nthe selfbooth can open"));
    return l10n::tr(QStringLiteral("{n} more steps before\nthe selfbooth can open"),
                    {{QStringLiteral("n"), missingCount}});
}

AutoOpenOffer &AutoOpenOffer::ofThisRun()
{
    static AutoOpenOffer offer;
    return offer;
}

} // namespace lumivare::ui
