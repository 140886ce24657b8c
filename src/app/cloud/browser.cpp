/*
 * Hands a web address to the desktop's URL handler, and throws a BrowserError with a translated
 * text when the address is unfit or nobody takes it.
 */
#include "cloud/browser.h"

#include "l10n/tr.h"

#include <QDesktopServices>
#include <QUrl>

namespace lumivare {

void openInBrowser(const QString &address)
{
    // StrictMode makes malformed text invalid instead of letting QUrl repair it.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
        throw BrowserError(l10n::tr("Could not open the browser ({error})",
                                    {{"error", l10n::tr("only web addresses starting with http or https open")}}));
    if (!QDesktopServices::openUrl(url))
        throw BrowserError(
            l10n::tr("Could not open the browser ({error})", {{"error", l10n::tr("no browser answered")}}));
}

} // namespace lumivare
