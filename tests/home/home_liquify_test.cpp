// The liquify session of the editor window on the real controller over a temporary folder: it
// opens once the photo's grid and shape are known, only for the photo and entry it was opened
// for, shows the spinner and the plain photo until then, and ends on "Done", "Cancel", another
// entry or another photo; a "Done" that cannot save keeps it open.
#include "home_rig.h"

#include "engine/render/editor_engine.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/home_page.h"
#include "ui/home/retouch_canvas.h"
#include "ui/panels/liquify_controller.h"
#include "ui/panels/liquify_panel.h"
#include "ui/panels/panel_frame.h"
#include "ui/viewer/photo_viewer.h"
#include "ui/viewer/zoom_controller.h"
#include "ui/widgets/toast.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Two ways to start a session: openSession() goes through _select() and runs the event loop until
// the session is there, while opening() hands the pending task to the test, which can then change
// things in the middle of the load.
class HomeLiquify : public HomeRig {
protected:
    // Runs before the base destructor lets go of page_, so the canvases still exist here and can
    // be asked whether they render.
    ~HomeLiquify() override
    {
        // A preview render runs on a thread of its own: one still running when the program ends
        // would run into the program's teardown.
        if (!page_)
            return;
        // A second round, because the events drained after the first can start another render. The
        // canvases are looked up afresh each time, since that draining can also replace them.
        for (int settled = 0; settled < 2; ++settled) {
            for (RetouchCanvas *canvas : page_->findChildren<RetouchCanvas *>()) {
                // The wait runs the event loop, which may delete the canvas. The guarded pointer
                // then turns null and the wait ends; a canvas without a viewer has nothing to wait
                // for either.
                const QPointer<RetouchCanvas> held(canvas);
                EXPECT_TRUE(processEventsUntil(
                    [held] { return !held || !held->viewer() || !held->viewer()->rendering(); }, 20000));
            }
            drainEvents();
        }
    }

    // The page is shown before the photo is selected, so it meets the selection as a change while
    // running. The reference holds until the next showPage(), which replaces page_.
    HomePage &pageOn(const char *name = "a.jpg")
    {
        HomePage &page = showPage();
        select(name);
        return page;
    }
    // Writes and adds the image on the first call for a name. Later calls find the file and just
    // select it, so a test can return to an earlier photo without adding it twice.
    void select(const char *name)
    {
        const QString path = QDir(photosDir()).filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(path))
            library().add(makeImage(photosDir(), QString::fromLatin1(name)));
        library().select(path);
    }
    // Starts a session as the rail does, and hands back the opening to wait for.
    QCoro::Task<> opening(HomePage &page)
    {
        page.state().panel = StudioPanel::liquify;
        return page._openLiquify();
    }
    void openSession(HomePage &page)
    {
        page._select(StudioPanel::liquify);
        ASSERT_TRUE(processEventsUntil([&] { return page.state().liquify != nullptr; }));
        drainEvents();
    }
    QWidget *body(HomePage &page) { return page.findChild<PanelFrame *>(QStringLiteral("panel-frame"))->body(); }
    RetouchCanvas &canvas(HomePage &page) { return *page.findChild<RetouchCanvas *>(QStringLiteral("retouch-canvas")); }
    void click(HomePage &page, const QString &key)
    {
        auto *button = page.findChild<QAbstractButton *>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // "Done" writes the grid on a worker thread and closes once it is written.
        EXPECT_TRUE(processEventsUntil([&page] {
            // Looked up on each pass, since closing takes the panel away. A missing panel counts
            // as finished, so the same wait serves "Cancel".
            auto *panel = page.findChild<ui::LiquifyPanel *>(QStringLiteral("liquify-panel"));
            return !panel || !panel->saving();
        }));
        drainEvents();
    }
    static void drag(LiquifyController &session)
    {
        // One stroke from 0.4 to 0.6 at a constant 0.5, enough to make hasChanges() true.
        session.start({0.4, 0.5});
        session.move({0.6, 0.5});
        session.end();
    }
    QString sidecarOf(const char *name) const
    {
        return EditorEngine::liquifyPathFor(QDir(photosDir()).filePath(QString::fromLatin1(name)));
    }
};

TEST_F(HomeLiquify, TheSpinnerAndThePlainPhotoShowUntilTheSessionOpens)
{
    HomePage &page = pageOn();
    // Zoomed in first, so that the missing zoom at the end comes from the tool and not from a
    // photo that was never zoomed.
    page._setZoom(2);
    page._select(StudioPanel::liquify);
    EXPECT_EQ(page.state().liquifyPath, QDir(photosDir()).filePath("a.jpg"));
    EXPECT_EQ(page.state().liquify, nullptr);
    EXPECT_NE(body(page)->findChild<QWidget *>(QStringLiteral("liquify-loading")), nullptr);
    const PhotoViewerInputs loading = canvas(page).viewerInputs(QSize(800, 600));
    EXPECT_FALSE(loading.overlay);
    EXPECT_EQ(loading.liquify, nullptr);

    ASSERT_TRUE(processEventsUntil([&] { return page.state().liquify != nullptr; }));
    drainEvents();
    const LiquifyController &session = *page.state().liquify;
    EXPECT_EQ(session.photo(), library().selected());
    EXPECT_EQ(session.field().width(), 256) << "the 8 x 6 test photo";
    // The grid keeps the photo's 4:3 shape: 256 * 6 / 8 = 192.
    EXPECT_EQ(session.field().height(), 192);
    EXPECT_NE(page.findChild<QWidget *>(QStringLiteral("liquify-panel")), nullptr);
    const PhotoViewerInputs open = canvas(page).viewerInputs(QSize(800, 600));
    ASSERT_TRUE(open.overlay);
    EXPECT_TRUE(open.overlay->key.startsWith(QStringLiteral("liquify")));
    EXPECT_EQ(open.liquify, session.sharedField());
    EXPECT_EQ(open.zoom, nullptr) << "no zoom under the tool";
}

TEST_F(HomeLiquify, ALoadThatFinishesLateMakesASessionOnlyForItsOwnPhotoAndEntry)
{
    struct Case {
        const char *name;
        std::function<void(HomePage &)> meanwhile;
        StudioPanel panel;        // afterwards
        const char *sessionPhoto; // nullptr: no session
    };
    const Case cases[] = {
        {"another entry before the aspect is known", [](HomePage &p) { p._select(StudioPanel::crop); },
         StudioPanel::crop, nullptr},
        {"another photo during the load", [this](HomePage &) { select("b.jpg"); }, StudioPanel::looks, nullptr},
        {"another photo and liquify again during the load",
         [this](HomePage &p) {
             select("b.jpg");
             p._select(StudioPanel::liquify);
         },
         StudioPanel::liquify, "b.jpg"},
        {"the window hidden during the load", [](HomePage &p) { p.hide(); }, StudioPanel::looks, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The library lives on through the rows while the page is new in each, so b.jpg may
        // already be known and selected; pageOn() selects a.jpg again before the opening starts.
        HomePage &page = pageOn("a.jpg");
        // The task starts running at the call and comes back at its first wait. Keeping it lets
        // the row interfere in mid-load and then wait for this very opening to end.
        QCoro::Task<> first = opening(page);
        c.meanwhile(page);
        await(std::move(first));
        if (c.sessionPhoto) {
            // The awaited task was the one for a.jpg. The session for b.jpg comes from a second
            // opening, which _select() started, and needs a wait of its own.
            ASSERT_TRUE(processEventsUntil([&] { return page.state().liquify != nullptr; }));
        }
        // Gives a session that arrives late the chance to show up; without this the checks for no
        // session could pass too early.
        drainEvents();
        EXPECT_EQ(page.state().panel, c.panel);
        if (!c.sessionPhoto) {
            EXPECT_EQ(page.state().liquify, nullptr);
            EXPECT_EQ(page.state().liquifyPath, std::nullopt) << "nothing left loading";
        } else {
            ASSERT_NE(page.state().liquify, nullptr);
            EXPECT_EQ(page.state().liquify->photo()->path, QDir(photosDir()).filePath(c.sessionPhoto));
        }
    }
}

TEST_F(HomeLiquify, AnotherPhotoClosesTheOpenSessionAndReleasesItAfterTheFrame)
{
    HomePage &page = pageOn();
    openSession(page);
    const QPointer<LiquifyController> session(page.state().liquify.get());
    drag(*session);
    select("b.jpg");
    EXPECT_EQ(page.state().liquify, nullptr) << "forgotten at once";
    EXPECT_EQ(page.state().panel, StudioPanel::looks);
    EXPECT_FALSE(session.isNull()) << "released only after the next frame";
    // Delivers the pending deferred deletes of all objects without running the rest of the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(session.isNull());
    EXPECT_FALSE(QFileInfo::exists(sidecarOf("a.jpg"))) << "an unsaved session is dropped";
    EXPECT_FALSE(canvas(page).viewerInputs(QSize(800, 600)).overlay);
}

TEST_F(HomeLiquify, ChoosingLiquifyAgainKeepsTheOpenSessionAndItsStrokes)
{
    HomePage &page = pageOn();
    openSession(page);
    LiquifyController *session = page.state().liquify.get();
    drag(*session);
    page._select(StudioPanel::liquify);
    drainEvents();
    EXPECT_EQ(page.state().liquify.get(), session);
    EXPECT_TRUE(session->hasChanges());
}

TEST_F(HomeLiquify, DoneSavesAndClosesAndTheNextSessionStartsFromTheSavedGrid)
{
    HomePage &page = pageOn();
    openSession(page);
    drag(*page.state().liquify);
    // A copy, because "Done" closes the session and its field goes with it.
    const LiquifyField painted = page.state().liquify->field().copy();
    click(page, QStringLiteral("liquify-done"));
    EXPECT_EQ(page.state().liquify, nullptr);
    EXPECT_EQ(page.state().panel, StudioPanel::looks);
    EXPECT_TRUE(QFileInfo::exists(sidecarOf("a.jpg")));
    EXPECT_TRUE(library().selected()->adjustments.liquify);

    openSession(page);
    const LiquifyField &again = page.state().liquify->field();
    // Passing both ends makes grids of different sizes unequal instead of reading past the shorter
    // one.
    EXPECT_TRUE(std::equal(again.dx().begin(), again.dx().end(), painted.dx().begin(), painted.dx().end()));
    // The loaded grid is the session's starting point, so it does not count as a change.
    EXPECT_FALSE(page.state().liquify->hasChanges());
    click(page, QStringLiteral("liquify-cancel"));
    EXPECT_EQ(page.state().liquify, nullptr);
    EXPECT_EQ(page.state().panel, StudioPanel::looks);
}

TEST_F(HomeLiquify, ADoneThatCannotSaveShowsTheMessageAndKeepsTheSession)
{
    HomePage &page = pageOn();
    openSession(page);
    // A plain file where the sidecar folder belongs (the tests run as root, which ignores
    // read-only folders).
    const QString folder = QFileInfo(sidecarOf("a.jpg")).path();
    // Makes the parent but not the sidecar folder itself, whose name the blocking file takes.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LiquifyController *session = page.state().liquify.get();
    drag(*session);
    click(page, QStringLiteral("liquify-done"));
    ASSERT_NE(shownToast(), nullptr);
    EXPECT_EQ(shownToast()->text(), "Could not save the liquify: Could not create the folder for the edit files");
    // The session kept is the very one with the stroke, so the painting survives the failed save.
    EXPECT_EQ(page.state().liquify.get(), session);
    EXPECT_EQ(page.state().panel, StudioPanel::liquify);
    EXPECT_FALSE(library().selected()->adjustments.liquify);
    EXPECT_NE(page.findChild<QWidget *>(QStringLiteral("liquify-panel")), nullptr);
}

TEST_F(HomeLiquify, APhotoThatCannotBeReadEndsTheOpeningWithAMessage)
{
    HomePage &page = showPage();
    const QString broken = QDir(photosDir()).filePath("broken.jpg");
    // Written by hand, since makeImage() would leave a readable picture: this file exists and has
    // a photo's name, but cannot be decoded.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    library().add(broken);
    library().select(broken);
    await(opening(page));
    drainEvents();
    EXPECT_EQ(page.state().liquify, nullptr);
    EXPECT_EQ(page.state().liquifyPath, std::nullopt);
    // opening() had made liquify the current entry, so the failure itself must have put it back to
    // looks.
    EXPECT_EQ(page.state().panel, StudioPanel::looks);
    ASSERT_NE(shownToast(), nullptr);
    EXPECT_TRUE(shownToast()->text().startsWith("Could not open liquify: ")) << shownToast()->text().toStdString();
}

} // namespace
