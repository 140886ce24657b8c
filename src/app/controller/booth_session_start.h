#pragma once

#include "base/errors.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace lumivare {

class AppController;

// Neither the booth session nor a fresh one under the default folder could be opened.
class BoothSessionFolderError : public Error {
public:
    using Error::Error;
};

struct OpenedBoothSession {
    QString folder;
    bool resumed = false; // an unfinished session of the same owner, whose earlier shots count
};

// Opens the booth session of one owner (a kiosk order or an event, named by `ownerId`): the
// unfinished session the booth recorded under that very id whose folder still exists, else a new
// session labelled `label`. Never matched by label, and never the folder that happens to be open:
// photos there are not this owner's and would go to the owner's Drive. When the start fails, one
// more try with a fresh session under the default working folder. `log` gets one line per failure;
// throws BoothSessionFolderError when both tries fail.
QCoro::Task<OpenedBoothSession> openOwnedBoothSession(AppController &app, QString label, QString ownerId,
                                                      std::function<void(const QString &)> log);

} // namespace lumivare
