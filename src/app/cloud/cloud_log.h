#pragma once
// The logging categories of the studio backend, the kiosk account, Drive and the update.

#include <QLoggingCategory>

namespace lumivare {

inline Q_LOGGING_CATEGORY(lcAccount, "lumivare.account")
inline Q_LOGGING_CATEGORY(lcDrive, "lumivare.drive")
inline Q_LOGGING_CATEGORY(lcOnline, "lumivare.online")
inline Q_LOGGING_CATEGORY(lcUpdate, "lumivare.update")
inline Q_LOGGING_CATEGORY(lcUploads, "lumivare.uploads")

} // namespace lumivare
