// Web addresses from the backend reach the browser only when they are http or https.
#include "cloud/browser.h"
#include "l10n/language.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

// Stands in for the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this by its name as a string, so it has to stay a slot called open
    // that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

TEST(BrowserTest, OnlyWebAddressesAreOpened)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    Browser browser;
    // Schemes that must be refused get a handler too: one that slipped through would land in
    // opened instead of starting a program on the desktop.
    for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto", "sh"})
        QDesktopServices::setUrlHandler(scheme, &browser, "open");

    openInBrowser("https://studio.example/link?code=AB-12");
    openInBrowser("http://127.0.0.1:8787/link");
    // Beyond wrong schemes, the list has an https address without a host, plain words and the
    // empty string.
    for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://studio.example/x", "mailto:a@b.c",
                                "https:///no-host", "not an address", "", "sh -c reboot"}) {
        SCOPED_TRACE(refused);
        try {
            openInBrowser(refused);
            ADD_FAILURE() << "opened";
        } catch (const BrowserError &e) {
            EXPECT_EQ(e.message(), "Could not open the browser (only web addresses starting with http or https open)");
        }
    }
    EXPECT_EQ(browser.opened,
              (QList<QUrl>{QUrl("https://studio.example/link?code=AB-12"), QUrl("http://127.0.0.1:8787/link")}));
    // The handlers point at the local browser object, so they are taken out before it is
    // destroyed.
    for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto", "sh"})
        QDesktopServices::unsetUrlHandler(scheme);
}

#include "browser_test.moc"
