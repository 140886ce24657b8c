// The account panel over the fake backend: the device link from the sign-in button to the
// signed-in account and back, the account's lines and the state of its Drive, refreshing, the
// browser's failures, and the dialog that holds the panel.
#include "account_ui/account_ui_rig.h"

#include "cloud/account/kiosk_account.h"
#include "support/event_loop.h"
#include "ui/account/account_dialog.h"
#include "ui/account/account_views.h"
#include "ui/account/kiosk_account_panel.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/selectable_text.h"
#include "ui/widgets/toast.h"

#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;
using namespace std::chrono_literals;

namespace {

class AccountPanelTest : public AccountUiRig {
protected:
    KioskAccountPanel &showPanel()
    {
        auto *made = new KioskAccountPanel(*controller, root);
        // The panel is placed by hand on the bare screen widget, at a size that gives its buttons
        // room to be clicked.
        made->setGeometry(20, 20, 560, 560);
        window->show();
        made->show();
        drainEvents();
        return *made;
    }

    template <typename T = QWidget>
    T *find(const char *key) const
    {
        // Searches the whole window, so it finds the parts of a bare panel and those of the dialog
        // alike. The result is null if the name is absent or belongs to another type.
        return window->findChild<T *>(QString::fromLatin1(key));
    }
    bool shown(const char *key) const
    {
        QWidget *widget = find(key);
        return widget && widget->isVisible();
    }
    QString textOf(const char *key) const
    {
        // Labels are tried before buttons. A name that matches neither gives an empty string, so
        // an expected empty text does not prove that the widget exists.
        if (auto *label = find<QLabel>(key))
            return label->text();
        if (auto *button = find<QPushButton>(key))
            return button->text();
        return {};
    }
    void click(const char *key)
    {
        auto *button = find<QPushButton>(key);
        // A failed ASSERT leaves only this helper; the calling test runs on after it.
        ASSERT_TRUE(button) << key;
        // A disabled button ignores the click, which the tests against double presses rely on.
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString toastText() const { return shownToast() ? shownToast()->text() : QString(); }

    // A signed-in kiosk that has read this account from the backend.
    void refreshWith(const QJsonObject &account)
    {
        // Comes first because the refresh button is part of the signed-in view. Calling it again
        // while signed in is fine: the test of the account's lines does so for three cases in a
        // row.
        signInByHand();
        backend.account = account;
        click("kiosk-account-refresh");
        until([this] { return !controller->account().refreshing(); });
        // Lets the panel take over the new account before a test reads its texts.
        drainEvents();
    }
};

} // namespace

TEST_F(AccountPanelTest, FromTheSignInButtonThroughTheCodeToTheAccountAndBack)
{
    showPanel();
    EXPECT_TRUE(shown("kiosk-signin"));
    EXPECT_EQ(textOf("kiosk-signin"), "Sign in with a manager account");
    EXPECT_FALSE(shown("kiosk-signin-code"));
    EXPECT_FALSE(shown("kiosk-account-name"));

    click("kiosk-signin");
    // The code comes from the backend, so the view changes only after the request has been
    // answered.
    until([this] { return shown("kiosk-signin-code"); });
    // Checked with ASSERT because back() on an empty list would be undefined.
    ASSERT_EQ(backend.links().size(), 1u);
    const FakeStudioBackend::Link code = backend.links().back();
    EXPECT_EQ(find<SelectableText>("kiosk-signin-code")->text(), code.userCode);
    EXPECT_FALSE(shown("kiosk-signin"));
    // The page opens by itself along with the code, without a press on the reopen button.
    EXPECT_EQ(browser.opened.size(), 1);

    // Approved at the backend, the kiosk finds out at its next poll and shows the account.
    ASSERT_TRUE(backend.approveLink(code.userCode));
    until([this] { return shown("kiosk-account-name"); }, 500ms);
    // The account view can appear before the account has been read, so the name is waited for
    // separately.
    until([this] { return textOf("kiosk-account-name") == "Studio Manager"; });
    EXPECT_FALSE(shown("kiosk-signin-code"));
    EXPECT_TRUE(shown("kiosk-signout"));
    EXPECT_FALSE(shown("kiosk-account-error"));

    click("kiosk-signout");
    until([this] { return shown("kiosk-signin"); });
    EXPECT_FALSE(shown("kiosk-account-name"));
    // Checks the account itself too, since the view alone could change without a sign-out.
    EXPECT_FALSE(controller->account().signedIn());
}

TEST_F(AccountPanelTest, ConnectingCannotBePressedTwice)
{
    showPanel();
    // Holding the reply keeps the first request open while the button is pressed again.
    backend.script("POST", "/device/link", HttpReply::error(503, "busy").heldHead());
    click("kiosk-signin");
    auto *button = find<QPushButton>("kiosk-signin");
    // Text and disabled state are checked with no wait in between: the button must lock within the
    // click itself, or a quick second press would get through.
    EXPECT_EQ(button->text(), "Connecting to the studio server…");
    EXPECT_FALSE(button->isEnabled());
    click("kiosk-signin");
    // The first request has to arrive before it can be released.
    until([this] { return backend.heldHeads() == 1; });
    backend.releaseHeads();

    // The failed start brings the button back, with the failure under the panel.
    until([button] { return button->isEnabled(); });
    // A single request shows that the second press sent nothing.
    EXPECT_EQ(backend.countOf("POST", "/device/link"), 1);
    EXPECT_EQ(button->text(), "Sign in with a manager account");
    EXPECT_TRUE(shown("kiosk-account-error"));
    EXPECT_FALSE(textOf("kiosk-account-error").isEmpty());
}

TEST_F(AccountPanelTest, TheCodeViewReopensThePageTellsABrowserFailureAndCancels)
{
    showPanel();
    click("kiosk-signin");
    until([this] { return shown("kiosk-signin-code"); });
    click("kiosk-signin-reopen");
    // One opening came from the sign-in and one from the button, and both must lead to the same
    // address.
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[1], browser.opened[0]);
    EXPECT_TRUE(toastText().isEmpty());

    // From here on opening a page fails, and the reason given by the browser appears in brackets
    // in the toast.
    breakBrowser();
    click("kiosk-signin-reopen");
    EXPECT_EQ(toastText(), "Could not open the browser (no browser answered)");

    click("kiosk-signin-cancel");
    // No wait is needed, as cancelling switches the view within the click. It is no failure
    // either, so the error line stays hidden.
    EXPECT_TRUE(shown("kiosk-signin"));
    EXPECT_FALSE(shown("kiosk-signin-code"));
    EXPECT_FALSE(shown("kiosk-account-error"));
    // The cancelled sign-in stops at its next look, one poll interval on, without a poll.
    clock.advance(3s);
    drainEvents();
    EXPECT_EQ(backend.countOf("POST", "/device/link/poll"), 0);
}

TEST_F(AccountPanelTest, TheAccountsLinesAndItsDrive)
{
    const QString checking = "Checking the studio’s Google Drive…";
    const QString stopped = "The studio’s Google Drive stopped working. A manager needs to connect it again.";
    const QString notConnected =
        "The studio’s Google Drive is not connected. Online sessions cannot start until a manager connects it.";
    struct Case {
        const char *name;
        QJsonObject account; // empty: the backend has not been asked yet
        QString shownName, letter, details, drive;
        // setup tells whether the button for connecting the Drive is offered, ready whether the
        // frame has the plain line colour. The first case has neither: while the Drive is being
        // checked there is no button, yet the frame is already in the danger colour.
        bool setup, ready;
    } cases[] = {
        {"a key with no account record yet", {}, "Key entered by hand", "K", "", checking, false, false},
        {"everything known, Drive ready",
         QJsonObject{{"account", QJsonObject{{"email", "ann@example.com"}, {"name", "Ann Lee"}}},
                     {"kiosk", QJsonObject{{"name", "Booth 2"}}},
                     {"studio", QJsonObject{{"name", "Sunny Studio"}}},
                     {"drive", QJsonObject{{"connected", true}, {"email", "drive@example.com"}, {"ready", true}}}},
         "Ann Lee", "A", "ann@example.com · Kiosk “Booth 2” · Sunny Studio",
         "Google Drive: drive@example.com. Every shot uploads to the order’s folder as it is taken.", false, true},
        {"an empty name shows the e-mail once",
         QJsonObject{{"account", QJsonObject{{"email", "ann@example.com"}, {"name", ""}}},
                     {"studio", QJsonObject{{"name", "Sunny Studio"}}},
                     {"drive", QJsonObject{{"connected", true}, {"ready", false}}}},
         "ann@example.com", "A", "Sunny Studio", stopped, true, false},
        {"a name that starts with a combined letter",
         QJsonObject{{"account", QJsonObject{{"email", "e@example.com"}, {"name", QString::fromUtf8("e\u0301mile")}}},
                     {"kiosk", QJsonObject{{"name", "Front"}}}},
         QString::fromUtf8("e\u0301mile"), QString::fromUtf8("E\u0301"), "e@example.com · Kiosk “Front”", notConnected,
         true, false},
    };
    showPanel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case without an account must stay first, because it needs a kiosk that has read
        // none, and each later case leaves one behind.
        if (c.account.isEmpty())
            signInByHand();
        else
            refreshWith(c.account);
        EXPECT_EQ(textOf("kiosk-account-name"), c.shownName);
        // The letter is the whole first character as a reader sees it: "e" with its combining
        // accent gives "E" with the accent, two code points. Taking one code unit would lose the
        // accent.
        EXPECT_EQ(find<AccountAvatar>("kiosk-account-avatar")->letter(), c.letter);
        // A hidden details line counts as empty, whatever text it may still hold.
        EXPECT_EQ(shown("kiosk-account-details") ? textOf("kiosk-account-details") : QString(), c.details);
        EXPECT_EQ(textOf("kiosk-drive-text"), c.drive);
        EXPECT_EQ(shown("kiosk-drive-setup"), c.setup);
        const ui::StudioColors &colors = ui::StudioTheme::colors(window.get());
        const QString frame = find<QFrame>("kiosk-drive-status")->styleSheet();
        // The colour is looked up in the style sheet in the #rrggbb form that name() returns, and
        // comes from the current theme, so a changed palette does not break the test.
        EXPECT_TRUE(frame.contains((c.ready ? colors.line : colors.danger).name())) << frame.toStdString();
    }
}

TEST_F(AccountPanelTest, CheckAgainWaitsForItsRefreshAndShowsItsFailureUnderThePanel)
{
    // Signing in before the panel is made lets it start in the account view, where the refresh
    // button is.
    signInByHand();
    showPanel();
    backend.script("GET", "/kiosk/me", HttpReply::error(500, "the database is down").heldHead());
    click("kiosk-account-refresh");
    auto *refresh = find<QPushButton>("kiosk-account-refresh");
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_EQ(refresh->toolTip(), "Check again");
    // Pressed while the first refresh is still held back, so it must have no effect.
    click("kiosk-account-refresh");
    until([this] { return backend.heldHeads() == 1; });
    backend.releaseHeads();
    until([refresh] { return refresh->isEnabled(); });

    // The one request is that of the first click, so the panel does not ask on its own when shown.
    // The dialog does, as the last test checks.
    EXPECT_EQ(backend.countOf("GET", "/kiosk/me"), 1);
    // The error is dereferenced below, so the test must stop if there is none.
    ASSERT_TRUE(controller->account().error());
    EXPECT_TRUE(shown("kiosk-account-error"));
    EXPECT_EQ(textOf("kiosk-account-error"), *controller->account().error());
    EXPECT_EQ(find<QLabel>("kiosk-account-error")->palette().color(QPalette::WindowText),
              ui::StudioTheme::colors(window.get()).danger);
    EXPECT_TRUE(shown("kiosk-account-name")); // the kiosk stays signed in
}

TEST_F(AccountPanelTest, ConnectGoogleDriveOpensTheSetupPageOrSaysWhyNot)
{
    showPanel();
    // With no "drive" entry the Drive counts as not connected, which brings up the setup button.
    refreshWith(QJsonObject{{"account", QJsonObject{{"email", "ann@example.com"}}},
                            {"driveSetupUrl", "https://studio.example/drive"}});
    click("kiosk-drive-setup");
    // Comparing the whole list also checks that the page was opened just once.
    EXPECT_EQ(browser.opened, QStringList{"https://studio.example/drive"});
    breakBrowser();
    click("kiosk-drive-setup");
    EXPECT_EQ(toastText(), "Could not open the browser (no browser answered)");
}

TEST_F(AccountPanelTest, TheDialogAsksForTheAccountAndEndsWhenClosed)
{
    signInByHand();
    window->show();
    bool ended = false;
    // The coroutine takes its data as parameters because those live in its own frame. Captures
    // would live in the temporary lambda, which is gone after this statement while the coroutine
    // is still waiting. The controller and the flag are references and must outlive it.
    auto showing = [](QWidget *screen, AppController &app, bool &done) -> QCoro::Task<> {
        co_await showAccountDialog(screen, app);
        // Reached only after the dialog has ended, so the flag tells when the awaited call
        // returns.
        done = true;
    }(root, *controller, ended);
    drainEvents();

    ASSERT_EQ(window->depth(), 2);
    QWidget *dialog = window->top();
    EXPECT_EQ(dialog->objectName(), "account-dialog");
    EXPECT_TRUE(root->isVisible()); // an overlay: the screen stays visible below it
    EXPECT_EQ(textOf("account-dialog-title"), "Studio account");
    EXPECT_LE(dialog->findChild<QFrame *>("modal-card")->width(), 560);
    EXPECT_TRUE(dialog->findChild<KioskAccountPanel *>());
    // Nothing was clicked, so this request comes from opening the dialog.
    until([this] { return backend.countOf("GET", "/kiosk/me") == 1; });
    until([this] { return textOf("kiosk-account-name") == "Studio Manager"; });

    click("account-dialog-close");
    // The dialog leaves the stack within the click, but the coroutine waiting on it resumes later,
    // so the flag is waited for.
    EXPECT_EQ(window->depth(), 1);
    until([&ended] { return ended; });
}
