// The update dialog: its buttons following the checker, its download closing it first, what's
// new mode, and its picture from a file or the network, or the placeholder when that fails.
#include "update_ui/update_ui_rig.h"

#include "support/event_loop.h"
#include "ui/update/update_dialog.h"
#include "ui/update/update_image.h"
#include "ui/widgets/route_stack.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Opens the dialog as a coroutine over the rig's page and reads its buttons by object name. The
// tests change the check or press buttons, then wait for the task to end before they go on.
class UpdateDialogTest : public UpdateUiRig {
protected:
    // Opens the dialog for the checker's offer; the flag says when its task has completed.
    QWidget *openDialog(const AppUpdate &update, UpdateDialogOptions options, bool &ended)
    {
        window->show();
        // The lambda captures nothing because it is gone after this statement while its coroutine
        // may still be waiting. What the coroutine needs is passed in: the update and options are
        // moved into its frame, but the check and the flag stay references and must outlive the
        // dialog. That is why each test waits for the flag before it returns.
        [](QWidget *screen, UpdateCheck &check, AppUpdate shown, UpdateDialogOptions given,
           bool &done) -> QCoro::Task<> {
            co_await showUpdateDialog(screen, check, std::move(shown), std::move(given));
            // Reached only once showUpdateDialog() has completed, so the flag tells a finished
            // task from a dialog that is merely off the screen.
            done = true;
        }(root, *updates, update, std::move(options), ended);
        drainEvents();
        // Null when no dialog came up or more than one did; the tests assert on it before using
        // the result.
        return window->depth() == 2 ? window->top() : nullptr;
    }
    static QPushButton *button(QWidget *dialog, const char *key)
    {
        return dialog->findChild<QPushButton *>(QString::fromLatin1(key));
    }
    // Lists the visible buttons in the fixed order below and marks those that cannot be pressed,
    // so one comparison covers presence, visibility and state.
    static QStringList buttonsOnScreen(QWidget *dialog)
    {
        QStringList keys;
        for (const char *key :
             {"whats-new-ok", "update-later", "update-install", "update-downloading", "update-download"}) {
            // A button may be missing altogether in some modes, hence the null check.
            QPushButton *found = button(dialog, key);
            if (found && found->isVisible())
                keys << QString::fromLatin1(key) + (found->isEnabled() ? "" : " (disabled)");
        }
        return keys;
    }
    // Writes a plain red picture of 64 by 36, the 16:9 shape of the dialog's picture area. The
    // file format follows from the suffix of the name.
    QString pngFile(const QString &name)
    {
        QImage image(64, 36, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = temp.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

} // namespace

TEST_F(UpdateDialogTest, TheButtonsFollowTheDownloadAndTheInstall)
{
    site.setDocument(offer());
    // Holds the download midway, so the dialog opens while there is still progress to show.
    site.setFile(archivePath, archive, FakeUpdateSite::Stall::inBody);
    updates = run();
    checkUntil(*updates, [&] { return updates->progress() >= 0.5; });
    bool ended = false;
    QWidget *dialog = openDialog(*updates->available(), {.open = open, .clock = &clock}, ended);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), "update-dialog");
    EXPECT_EQ(dialog->findChild<QLabel *>("update-title")->text(), "Lumivare 2.0.0 is here");
    EXPECT_EQ(dialog->findChild<QLabel *>("update-subtitle")->text(), "You have 1.0.0.");
    // The download button is there but disabled: it only reports the progress, while "Later" still
    // works.
    EXPECT_EQ(buttonsOnScreen(dialog), (QStringList{"update-later", "update-downloading (disabled)"}));
    EXPECT_EQ(button(dialog, "update-downloading")->text(), "Downloading… 50%");

    site.server().releaseBodies();
    // The same dialog stays open from here on, so the buttons below have to change in place.
    ASSERT_TRUE(processEventsUntil([&] { return updates->stage() == UpdateStage::ready; }));
    drainEvents();
    EXPECT_EQ(buttonsOnScreen(dialog), (QStringList{"update-later", "update-install"}));
    EXPECT_EQ(button(dialog, "update-install")->text(), "Update && restart");

    QTest::mouseClick(button(dialog, "update-install"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(installer->installs, 1);
    // The button stays visible but disabled after the click, so the install cannot be started a
    // second time from here.
    EXPECT_EQ(buttonsOnScreen(dialog), (QStringList{"update-later", "update-install (disabled)"}));

    QTest::mouseClick(button(dialog, "update-later"), Qt::LeftButton);
    // The dialog leaves the stack during the click; its task may need a further turn of the event
    // loop, which the next line allows for.
    EXPECT_EQ(window->depth(), 1);
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));
}

TEST_F(UpdateDialogTest, DownloadClosesTheDialogThenOpensTheArchiveOnlyWhenItCan)
{
    site.setDocument(offer());
    updates = run(false);
    checkUntil(*updates, [&] { return updates->available().has_value(); });

    bool ended = false;
    // No open function is given, so there is nothing to hand the address to.
    QWidget *dialog = openDialog(*updates->available(), {.clock = &clock}, ended);
    ASSERT_TRUE(dialog);
    // Download is still shown in that case, only disabled.
    EXPECT_EQ(buttonsOnScreen(dialog), (QStringList{"update-later", "update-download (disabled)"}));
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The first task must finish before its flag is reset and used again for the second dialog.
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));

    // The browser is asked once the dialog is off the screen.
    int depthWhenOpened = -1;
    ended = false;
    dialog = openDialog(*updates->available(),
                        {.open =
                             [&](const QString &address) {
                                 // Reads the stack at the moment of the call. A depth of 1 means
                                 // the dialog had already gone, while 2 would mean the browser was
                                 // asked with the dialog still up.
                                 depthWhenOpened = window->depth();
                                 opened << address;
                             },
                         .clock = &clock},
                        ended);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(buttonsOnScreen(dialog), (QStringList{"update-later", "update-download"}));
    QTest::mouseClick(button(dialog, "update-download"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{site.fileUrl(archivePath).toString()});
    EXPECT_EQ(depthWhenOpened, 1);
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));
}

TEST_F(UpdateDialogTest, WhatsNewShowsTheRunningVersionsPointsAndOnlyGotIt)
{
    site.setDocument(offer());
    updates = run(false);
    checkUntil(*updates, [&] { return updates->available().has_value(); });
    // Built by hand for the running version. The check is offering 2.0.0 at this point, so the
    // texts below also show that the dialog uses the update it was given and not the offer.
    AppUpdate notes{
        .version = "1.0.0", .url = QUrl("https://example.com/a.tar.gz"), .notes = "Faster export; New looks"};
    bool ended = false;
    QWidget *dialog = openDialog(notes, {.open = open, .whatsNew = true, .clock = &clock}, ended);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), "whats-new");
    EXPECT_EQ(dialog->findChild<QLabel *>("update-title")->text(), "What’s new in Lumivare 1.0.0");
    EXPECT_EQ(dialog->findChild<QLabel *>("update-subtitle")->text(), "This computer was just updated.");
    QStringList points;
    // Labels without text are skipped, so only the points themselves are compared.
    for (QLabel *label : dialog->findChild<QWidget *>("update-points")->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            points << label->text();
    EXPECT_EQ(points, (QStringList{"Faster export", "New looks"}));
    // An open function is given here too, but this mode still shows neither Later nor Download.
    EXPECT_EQ(buttonsOnScreen(dialog), QStringList{"whats-new-ok"});
    // The card may be narrower than 560 but never wider.
    EXPECT_LE(dialog->findChild<QFrame *>("modal-card")->width(), 560);
    QTest::mouseClick(button(dialog, "whats-new-ok"), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));
}

TEST_F(UpdateDialogTest, APictureFromAFileOrTheNetworkOrElseThePlaceholder)
{
    {
        QFile served(pngFile("served.png"));
        ASSERT_TRUE(served.open(QIODevice::ReadOnly));
        // The site gets the bytes themselves, so the file can be closed at the end of this block.
        site.setFile("/files/new.png", served.readAll());
    }
    QFile garbage(temp.filePath("garbage.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The suffix says PNG but the content does not decode, which covers a failure after the file
    // was found and read.
    garbage.write("not a picture");
    // Closing writes the buffered text out before the dialog reads the file.
    garbage.close();

    struct Case {
        const char *name;
        QUrl image;
        // The state expected once loading is over, whether the picture came from disk or from the
        // site.
        UpdateImage::State state;
    } cases[] = {
        {"a file", QUrl::fromLocalFile(pngFile("local.png")), UpdateImage::State::shown},
        {"a missing file", QUrl::fromLocalFile(temp.filePath("missing.png")), UpdateImage::State::failed},
        {"a file that is no picture", QUrl::fromLocalFile(garbage.fileName()), UpdateImage::State::failed},
        {"from the network", site.fileUrl("/files/new.png"), UpdateImage::State::shown},
        {"not found on the network", site.fileUrl("/files/gone.png"), UpdateImage::State::failed},
    };
    updates = run(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppUpdate update{
            .version = "2.0.0", .url = QUrl("https://example.com/a.tar.gz"), .notes = "", .image = c.image};
        bool ended = false;
        QWidget *dialog = openDialog(update, {.clock = &clock}, ended);
        ASSERT_TRUE(dialog);
        auto *image = dialog->findChild<UpdateImage *>("update-image");
        ASSERT_TRUE(image);
        // Loading may still be going on when the dialog appears, so wait for either outcome before
        // comparing.
        ASSERT_TRUE(processEventsUntil([&] { return image->state() != UpdateImage::State::loading; }));
        EXPECT_EQ(image->state(), c.state);
        // Integer division, as in a width of 500: 4500 / 16 gives a height of 281.
        EXPECT_EQ(image->height(), image->width() * 9 / 16);
        const QImage shot = image->grab().toImage();
        // The middle is taken from the size of the grabbed image, which may have more pixels than
        // the widget on a scaled screen.
        const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        // The pictures are red all over and PNG loses no colour, so the middle is pure red exactly
        // when the picture was drawn. The placeholder must therefore not be red there.
        EXPECT_EQ(middle == QColor(Qt::red), c.state == UpdateImage::State::shown);
        // Empty notes leave out the whole list, so the picture stands alone.
        EXPECT_FALSE(dialog->findChild<QWidget *>("update-points"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(processEventsUntil([&] { return ended; }));
    }
}
