// The account dialog offscreen in every view of its panel and every state of the Drive, in
// English and Vietnamese, light and dark, as PNG files under the build folder's "screenshots".
#include "account_ui/account_ui_rig.h"

#include "cloud/account/kiosk_account.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/account/account_dialog.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class AccountPanelScreenshots : public AccountUiRig {
protected:
    // Searched in the dialog on top: a closed one lingers until the event loop deletes it.
    QPushButton *button(const char *key) const
    {
        return window->top()->findChild<QPushButton *>(QString::fromLatin1(key));
    }
    bool shown(const char *key) const
    {
        QWidget *widget = window->top()->findChild<QWidget *>(QString::fromLatin1(key));
        // A missing widget counts as not shown, so this can be polled while a view is still being
        // built.
        return widget && widget->isVisible();
    }

    void save(const QString &state, const char *language, const char *look)
    {
        // Lets pending layout and repaint work finish, or the picture could show the previous
        // view.
        drainEvents();
        // RGB32 has no alpha channel, so the PNG comes out opaque.
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The dark Vietnamese code view becomes account-panel-linking-vi-dark.png. The names are
        // fixed, so a new run overwrites the old pictures.
        const QString file = QStringLiteral("account-panel-%1-%2-%3.png").arg(state, language, look);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
        // Nothing in the dialog is cut off.
        for (QLabel *label : window->top()->findChildren<QLabel *>()) {
            // Hidden, empty and unwrapped labels are passed over; a wrapped one must be at least
            // as tall as its text needs at the width it was given.
            if (!label->isVisible() || label->text().isEmpty() || !label->wordWrap())
                continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << file.toStdString() << ": " << label->text().toStdString();
        }
    }

    // A cancelled sign-in stops at its next look, one poll interval on.
    void endCancelledSignIn()
    {
        clock.advance(std::chrono::seconds(3));
        drainEvents();
    }

    // Needs the signed-in view, where the refresh button is. The account is replaced before the
    // click so that the refresh reads the new one.
    void refreshWith(const QJsonObject &account)
    {
        backend.account = account;
        QTest::mouseClick(button("kiosk-account-refresh"), Qt::LeftButton);
        until([this] { return !controller->account().refreshing(); });
    }
};

TEST_F(AccountPanelScreenshots, EveryViewInBothLanguagesLightAndDark)
{
    // QImage::save does not create folders, so the run ends here if this one cannot be made.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    // Has no "drive" entry, which makes it the account for the not-connected view as well as the
    // base of the other two.
    const QJsonObject manager{{"account", QJsonObject{{"email", "manager@example.com"}, {"name", "Studio Manager"}}},
                              {"kiosk", QJsonObject{{"name", "Front desk"}}},
                              {"studio", QJsonObject{{"name", "Fake Studio"}}}};
    QJsonObject ready = manager;
    ready["drive"] = QJsonObject{{"connected", true}, {"email", "studio@example.com"}, {"ready", true}};
    QJsonObject stopped = manager;
    stopped["drive"] = QJsonObject{{"connected", true}, {"ready", false}};

    window->show();
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        // Theme and language are both set before the dialog is created, so each round builds it
        // afresh in its own look.
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            l10n::Language::instance().set(language);
            // The task finishes only when the dialog closes, so it is kept and not awaited;
            // awaiting it here would never reach the screenshots.
            auto dialog = showAccountDialog(root, *controller);
            drainEvents();
            // The screen and the dialog on it make two.
            ASSERT_EQ(window->depth(), 2);
            save("signed-out", code, look);

            // The reply is held back so that the connecting view stays up for its picture;
            // releasing it delivers the 503 that the next picture needs.
            backend.script("POST", "/device/link", HttpReply::error(503, "busy").heldHead());
            QTest::mouseClick(button("kiosk-signin"), Qt::LeftButton);
            until([this] { return backend.heldHeads() == 1; });
            save("connecting", code, look);
            backend.releaseHeads();
            until([this] { return !controller->account().starting(); });
            save("sign-in-failed", code, look);

            // The scripted refusal is used up, so this second attempt gets a code.
            QTest::mouseClick(button("kiosk-signin"), Qt::LeftButton);
            until([this] { return shown("kiosk-signin-code"); });
            save("linking", code, look);
            QTest::mouseClick(button("kiosk-signin-cancel"), Qt::LeftButton);
            // Lets the cancelled sign-in finish before the kiosk is signed in another way.
            endCancelledSignIn();

            // Signed in with no account read yet, which is the state in which the Drive is still
            // being checked.
            signInByHand();
            save("drive-checking", code, look);
            refreshWith(ready);
            save("drive-ready", code, look);
            refreshWith(stopped);
            save("drive-stopped", code, look);
            refreshWith(manager);
            save("drive-not-connected", code, look);
            // The account stays the same and only the request fails, so the picture shows the
            // error beside the signed-in view.
            backend.script("GET", "/kiosk/me", HttpReply::error(500, "the database is down"));
            refreshWith(manager);
            save("refresh-failed", code, look);

            // The next round expects to begin signed out, with only the screen on the stack.
            await(controller->account().signOut());
            QTest::mouseClick(button("account-dialog-close"), Qt::LeftButton);
            drainEvents();
            ASSERT_EQ(window->depth(), 1);
        }
    }
}

} // namespace
