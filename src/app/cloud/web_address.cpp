/*
 * Accepts only valid http or https addresses with a host, and turns any other backend address into
 * an OnlineOrderException.
 */
#include "cloud/web_address.h"

#include "cloud/online_order_exception.h"
#include "l10n/tr.h"

namespace lumivare {

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

QString backendWebAddress(const QString &text)
{
    if (!isWebAddress(QUrl(text, QUrl::StrictMode)))
        throw OnlineOrderException(
            l10n::tr("The studio server sent an address that is not a web address: {address}", {{"address", text}}),
            false);
    // The text is returned as received, not in QUrl's normalised form.
    return text;
}

} // namespace lumivare
