// The update banner over a real check of the fake maker's site: its text, buttons and close in
// every stage, "What's new", closing for the run, the what's-new dialog once per version, and
// a browser that fails.
#include "update_ui/update_ui_rig.h"

#include "cloud/browser.h"
#include "support/event_loop.h"
#include "ui/update/two_line_label.h"
#include "ui/update/update_banner.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/toast.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Puts banners under the rig's root widget and looks up their parts by object name, so a test sees
// the banner as a user would: which parts are visible and what they say.
class UpdateBannerTest : public UpdateUiRig {
protected:
    // The root widget owns the banner. A test that shows several in turn deletes each one, or the
    // lookups below could find a part of an earlier banner.
    UpdateBanner &showBanner()
    {
        auto *made = new UpdateBanner(*updates, open, clock, root);
        made->setGeometry(0, 0, 800, 80);
        window->show();
        made->show();
        // Lets the posted show and layout events run before the test looks at the banner.
        drainEvents();
        return *made;
    }
    template <typename T = QWidget>
    T *find(const QString &key) const
    {
        return root->findChild<T *>(key);
    }
    // A part counts only if it and all its parents are visible, and a part that was never made
    // counts as not shown.
    bool shown(const QString &key) const
    {
        QWidget *widget = find(key);
        return widget && widget->isVisible();
    }
    // The keys of the banner's text and of its buttons on screen, in order.
    QStringList onScreen() const
    {
        // The result follows the order of this list, not positions on screen, so the expected
        // lists in the tests must keep the same order.
        QStringList keys;
        for (const char *key :
             {"update-banner-none", "update-banner-downloading", "update-banner-ready", "update-banner-installing",
              "update-banner-failed", "update-banner-progress", "update-banner-details", "update-banner-download",
              "update-banner-install", "update-banner-busy", "update-banner-close"})
            if (shown(QString::fromLatin1(key)))
                keys << QString::fromLatin1(key);
        return keys;
    }
    QString bannerText() const
    {
        // Takes the first such label under the root; with none there, the text is empty.
        auto *label = root->findChild<TwoLineLabel *>();
        return label ? label->text() : QString();
    }
};

} // namespace

TEST_F(UpdateBannerTest, EachStageShowsItsTextItsActionAndAClose)
{
    // How far a case is driven before the banner is examined. The last two go through ready and
    // then press the install button.
    enum class Reach { offer, download, ready, install, failedInstall };
    // The first three flags decide what the check can do with the offer. Without a checksum, or
    // with an installer that cannot replace the program, it stays an offer with a Download button;
    // with both, it is downloaded and becomes ready.
    struct Case {
        const char *name;
        bool checksum, force, canInstall;
        FakeUpdateSite::Stall stall;
        Reach reach;
        QString text;
        QStringList keys;
        // Left empty where the case has no install button, which skips the checks of its text and
        // variant.
        QString installText = {};
    } cases[] = {
        {"an application that cannot replace itself",
         true,
         false,
         false,
         FakeUpdateSite::Stall::none,
         Reach::offer,
         "Lumivare 2.0.0 is out (you have 1.0.0).",
         {"update-banner-none", "update-banner-details", "update-banner-download", "update-banner-close"}},
        {"an offer without a checksum",
         false,
         false,
         true,
         FakeUpdateSite::Stall::none,
         Reach::offer,
         "Lumivare 2.0.0 is out (you have 1.0.0).",
         {"update-banner-none", "update-banner-details", "update-banner-download", "update-banner-close"}},
        {"half downloaded",
         true,
         false,
         true,
         FakeUpdateSite::Stall::inBody,
         Reach::download,
         "Downloading Lumivare 2.0.0… 50%",
         {"update-banner-downloading", "update-banner-progress", "update-banner-details", "update-banner-close"}},
        {"ready",
         true,
         false,
         true,
         FakeUpdateSite::Stall::none,
         Reach::ready,
         "Lumivare 2.0.0 is ready to install (you have 1.0.0).",
         {"update-banner-ready", "update-banner-details", "update-banner-install", "update-banner-close"},
         "Update && restart"},
        {"ready and forced",
         true,
         true,
         true,
         FakeUpdateSite::Stall::none,
         Reach::ready,
         "Lumivare 2.0.0 will install itself the next time the app starts.",
         {"update-banner-ready", "update-banner-details", "update-banner-install", "update-banner-close"},
         "Update now"},
        {"installing",
         true,
         false,
         true,
         FakeUpdateSite::Stall::none,
         Reach::install,
         "Installing Lumivare 2.0.0; the app will open again by itself.",
         {"update-banner-installing", "update-banner-details", "update-banner-busy"}},
        {"failed to install",
         true,
         false,
         true,
         FakeUpdateSite::Stall::none,
         Reach::failedInstall,
         "Lumivare 2.0.0 could not install itself; download it and install it by hand.",
         {"update-banner-failed", "update-banner-details", "update-banner-download", "update-banner-close"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        finish();
        site.setDocument(offer(c.checksum, c.force));
        // With inBody the site holds the body back midway, which keeps the download at 50% while
        // the banner is read.
        site.setFile(archivePath, archive, c.stall);
        // Clears what the previous case downloaded, so that this one starts with nothing on disk.
        QDir(temp.filePath(QStringLiteral("updates"))).removeRecursively();
        // Set before the click, since the installer has to know by then whether to fail.
        installer->fails = c.reach == Reach::failedInstall;
        updates = run(c.canInstall);
        UpdateBanner &banner = showBanner();
        switch (c.reach) {
        // This stage needs no download, so the offer itself is all there is to wait for.
        case Reach::offer:
            checkUntil(*updates, [&] { return updates->available().has_value(); });
            break;
        case Reach::download:
            checkUntil(*updates, [&] { return updates->progress() >= 0.5; });
            break;
        // Ready, install and failedInstall all need the finished download first.
        default:
            checkUntil(*updates, [&] { return updates->stage() == UpdateStage::ready; });
            if (c.reach != Reach::ready) {
                QTest::mouseClick(find<QPushButton>("update-banner-install"), Qt::LeftButton);
                // Leaving ready is enough for both outcomes; the text and keys below tell
                // installing from failed.
                ASSERT_TRUE(processEventsUntil([&] { return updates->stage() != UpdateStage::ready; }));
                // The installer is shared by all cases and its count is not reset. The installing
                // case makes it 1 and the failing case, which comes after it, makes it 2, so
                // moving or adding an install case changes these numbers.
                EXPECT_EQ(installer->installs, c.reach == Reach::install ? 1 : 2);
            }
        }
        EXPECT_EQ(bannerText(), c.text);
        EXPECT_EQ(onScreen(), c.keys);
        if (!c.installText.isEmpty()) {
            // The doubled ampersand is Qt's way to show a single one, which would otherwise mark a
            // shortcut key.
            EXPECT_EQ(find<QPushButton>("update-banner-install")->text(), c.installText);
            // A forced update installs itself at the next start anyway, so its button is the
            // quieter "text" one; otherwise it is "filled".
            EXPECT_EQ(find<QPushButton>("update-banner-install")->property("variant").toString(),
                      c.force ? "text" : "filled");
        }
        // While installing there is no close button, so its tooltip cannot be read.
        if (shown("update-banner-close")) {
            EXPECT_EQ(find<QPushButton>("update-banner-close")->toolTip(), "Close");
        }
        // Removed before the next round, which replaces the check this banner was built on and
        // searches the root for the same names.
        delete &banner;
    }
}

TEST_F(UpdateBannerTest, NoOfferTakesNoSpace)
{
    // The site's version equals the running one, so there is nothing to offer.
    site.setDocument(QJsonObject{{"version", "1.0.0"}});
    updates = run();
    UpdateBanner &banner = showBanner();
    // No stage or offer will appear to wait for, so the test waits for the check itself to end.
    await(updates->check());
    drainEvents();
    EXPECT_FALSE(shown("update-banner"));
    // A hidden banner must also ask for no height, or a layout reading its hint could leave an
    // empty strip.
    EXPECT_EQ(banner.sizeHint().height(), 0);
}

TEST_F(UpdateBannerTest, WhatsNewOnlyWithPointsOrAPicture)
{
    struct Case {
        const char *name;
        QString notes;
        QString image;
        // Whether the "What's new" button is expected; a picture is enough for it even without
        // notes.
        bool button;
        bool pointsInDialog;
    } cases[] = {
        {"points", "Faster export; New looks", "", true, true},
        {"neither", "", "", false, false},
        {"a picture alone", "", "/files/new.png", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a checksum the check stops at the offer, which already has everything the button
        // depends on.
        QJsonObject document = offer(false);
        // Replaces the notes that came with the offer, so the empty string in the other two cases
        // really means no points.
        document["notes"] = c.notes;
        if (!c.image.isEmpty())
            document["image"] = site.fileUrl(c.image).toString();
        site.setDocument(document);
        updates = run();
        UpdateBanner &banner = showBanner();
        checkUntil(*updates, [&] { return updates->available().has_value(); });
        EXPECT_EQ(shown("update-banner-details"), c.button);
        if (c.button) {
            QTest::mouseClick(find<QPushButton>("update-banner-details"), Qt::LeftButton);
            drainEvents();
            // The page itself counts as one, so 2 means that exactly one dialog is open.
            ASSERT_EQ(window->depth(), 2);
            EXPECT_EQ(window->top()->objectName(), "update-dialog");
            EXPECT_EQ(window->top()->findChild<QWidget *>("update-points") != nullptr, c.pointsInDialog);
            EXPECT_EQ(window->top()->findChild<QWidget *>("update-image") != nullptr, !c.image.isEmpty());
            // Closes the dialog so that the next case starts again from a depth of 1.
            QTest::keyClick(window->top(), Qt::Key_Escape);
            drainEvents();
        }
        delete &banner;
    }
}

TEST_F(UpdateBannerTest, ClosedDuringADownloadItStaysAwayForTheRun)
{
    site.setDocument(offer());
    // Holding the body keeps the download unfinished, so the banner is closed in one stage and the
    // next stage comes afterwards.
    site.setFile(archivePath, archive, FakeUpdateSite::Stall::inBody);
    updates = run();
    showBanner();
    checkUntil(*updates, [&] { return updates->stage() == UpdateStage::downloading; });
    EXPECT_TRUE(shown("update-banner"));
    QTest::mouseClick(find<QPushButton>("update-banner-close"), Qt::LeftButton);
    EXPECT_FALSE(shown("update-banner"));

    // The stage turns to downloading before the site need have reached the held body, so wait
    // until there is one to release.
    ASSERT_TRUE(processEventsUntil([&] { return site.server().heldBodies() == 1; }));
    site.server().releaseBodies();
    ASSERT_TRUE(processEventsUntil([&] { return updates->stage() == UpdateStage::ready; }));
    drainEvents();
    // Reaching ready would normally bring a new text and an install button; closing has to outlast
    // that change of stage.
    EXPECT_FALSE(shown("update-banner"));
}

TEST_F(UpdateBannerTest, DownloadOpensTheArchiveAndABrowserFailureIsToasted)
{
    site.setDocument(offer());
    // The installer cannot replace the program, so the banner offers Download instead of
    // installing.
    updates = run(false);
    showBanner();
    checkUntil(*updates, [&] { return updates->available().has_value(); });
    QTest::mouseClick(find<QPushButton>("update-banner-download"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{site.fileUrl(archivePath).toString()});
    // A browser that opens leaves no message behind.
    EXPECT_EQ(shownToast(), nullptr);

    // Throws in place of opening an address, and the banner built next is given this function.
    open = [](const QString &) { throw BrowserError("Could not open the browser (no browser answered)"); };
    auto *failing = new UpdateBanner(*updates, open, clock, root);
    failing->show();
    drainEvents();
    // Searched from the new banner, not from the root, because the first banner is still there
    // with a button of the same name.
    QTest::mouseClick(failing->findChild<QPushButton *>("update-banner-download"), Qt::LeftButton);
    ASSERT_NE(shownToast(), nullptr);
    // The toast carries the error's own message, unchanged.
    EXPECT_EQ(shownToast()->text(), "Could not open the browser (no browser answered)");
}

TEST_F(UpdateBannerTest, WhatsNewOpensOncePerVersionAndNeedsABannerOnScreen)
{
    // The running version's own notes: offered once after the update that brought it.
    site.setDocument(QJsonObject{{"version", "1.0.0"}, {"notes", "Faster export; New looks"}});
    updates = run();
    await(updates->check());
    ASSERT_TRUE(updates->whatsNew());

    // A banner that is not on screen leaves the notes waiting.
    auto *hidden = new QWidget(root);
    // An explicitly hidden widget stays hidden when its window is shown, so the banner inside it
    // never gets on screen.
    hidden->hide();
    new UpdateBanner(*updates, open, clock, hidden);
    window->show();
    drainEvents();
    // The notes are not used up and no dialog has opened over the page.
    EXPECT_TRUE(updates->whatsNew());
    EXPECT_EQ(window->depth(), 1);

    showBanner();
    ASSERT_TRUE(processEventsUntil([&] { return window->depth() == 2; }));
    EXPECT_EQ(window->top()->objectName(), "whats-new");
    // The notes are used up when the dialog opens, before its button is pressed, so a program that
    // ends with the dialog still open does not show them again.
    EXPECT_FALSE(updates->whatsNew());
    ASSERT_TRUE(window->top()->findChild<QPushButton *>("whats-new-ok"));
    // The running version is already installed, so this dialog has nothing to download.
    EXPECT_FALSE(window->top()->findChild<QPushButton *>("update-download"));
    QTest::mouseClick(window->top()->findChild<QPushButton *>("whats-new-ok"), Qt::LeftButton);
    EXPECT_EQ(window->depth(), 1);

    // Seen is remembered: the next start offers nothing, and neither does a later notice.
    updates = run();
    await(updates->check());
    EXPECT_FALSE(updates->whatsNew());
    showBanner();
    drainEvents();
    EXPECT_EQ(window->depth(), 1);
}
