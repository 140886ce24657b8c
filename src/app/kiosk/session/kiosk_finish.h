#pragma once
// The work after a kiosk session's shooting, behind the QR step: closing the order at the
// backend, the edited copies and their uploads, the photo video, and at the end the session
// folder's Drive route. It outlives the return to welcome and the kiosk page itself, so it holds
// copies of everything it needs and reaches the services only through a guarded controller.

#include "cloud/online_order.h"
#include "library/photo.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class AppController;

struct KioskFinish {
    OnlineOrder order;
    std::optional<QString> folder;
    QList<PhotoPtr> edited; // the shots with edits when shooting ended
    QList<PhotoPtr> shots;  // every shot when shooting ended
    QList<QFuture<void>> styling;
    bool video = false;
};

// Never throws; failures go to the camera log with the order's code.
QCoro::Task<> finishKioskSession(QPointer<AppController> app, KioskFinish finish);

// "Photo video <code>.mp4" in the folder, or the first free "Photo video <code>-2.mp4", ...; the
// code is made safe for a file name first.
QString photoVideoPath(const QString &folder, const QString &orderCode);

} // namespace lumivare
