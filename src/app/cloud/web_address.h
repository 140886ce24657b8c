#pragma once

#include <QString>
#include <QUrl>

namespace lumivare {

// An address that may be fetched or shown as a web page: http or https, with a host.
bool isWebAddress(const QUrl &url);

// An address that the studio backend sent, checked where it arrives: the text itself when it
// is a web address; otherwise OnlineOrderException(tr("The studio server sent an address that
// is not a web address: {address}"), network false).
QString backendWebAddress(const QString &text);

} // namespace lumivare
