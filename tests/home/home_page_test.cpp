// The editor window: layout by width, the live hold, photo stepping, the shortcuts, import by drop
// and picker, the failed shot's message, the kiosk test start and what a new selection resets.
#include "home_rig.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "editing/eraser_controller.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/home_page.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/toast.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class HomePageTest : public HomeRig {
protected:
    // Asks whether the widget would be visible if the page were, so the state of the page's own
    // window plays no part. A name that matches nothing reads as not shown, which lets a region
    // that is not built count as hidden.
    bool shown(const char *name) const
    {
        auto *widget = page_->findChild<QWidget *>(name);
        return widget && widget->isVisibleTo(page_.get());
    }
    // Sends the key straight to the focused widget, as the window system would, and to the page
    // when nothing has the focus. The text matters for text fields alone: a line edit inserts the
    // event's text, not its key code.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        QWidget *focus = QApplication::focusWidget();
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focus ? focus : page_.get(), &down);
        drainEvents(2);
    }
    // Sorted, so that the checks do not depend on the order in which an import finishes. It reads
    // controller_ directly, so showPage() or controller() must have run before.
    QStringList fileNames() const
    {
        QStringList names;
        for (const PhotoPtr &photo : controller_->library().photos())
            names << photo->fileName();
        names.sort();
        return names;
    }
};

TEST(HomeLayoutTest, WidthPicksTheLayoutAndTheSheetStaysWithinItsBounds)
{
    // 899 and 900 stand on the two sides of the switch to the wide layout.
    const std::pair<int, HomeLayout> widths[] = {
        {0, HomeLayout::compact}, {899, HomeLayout::compact}, {900, HomeLayout::wide}, {2560, HomeLayout::wide}};
    for (const auto &[width, layout] : widths)
        EXPECT_EQ(layoutForWidth(width), layout) << width;
    // The sheet takes 0.42 of the available height, held between 200 and 480: 800 gives 336, 100
    // would give 42 and is raised to 200, 3000 would give 1260 and is cut to 480. 476 (199.92) and
    // 1143 (480.06) lie right at the bounds, where rounding decides.
    const std::pair<int, int> sheets[] = {{100, 200}, {476, 200}, {800, 336}, {1143, 480}, {3000, 480}};
    for (const auto &[available, height] : sheets)
        EXPECT_EQ(panelSheetHeightFor(available), height) << available;
}

TEST(HomeLayoutTest, TheNewestPhotoIsTheLatestAndTheEarlierOfATie)
{
    auto photo = [](const char *path, int minute) {
        auto result = std::make_shared<Photo>();
        result->path = QString::fromLatin1(path);
        result->modified = QDateTime(QDate(2026, 3, 1), QTime(10, minute), Qt::UTC);
        return result;
    };
    EXPECT_EQ(newestPhotoPath({}), std::nullopt);
    // /b and /c share minute 5 and the one listed first wins. A comparison that also accepted
    // equal times would return /c.
    EXPECT_EQ(newestPhotoPath({photo("/a", 1), photo("/b", 5), photo("/c", 5), photo("/d", 2)}), "/b");
    EXPECT_EQ(newestPhotoPath({photo("/a", 1)}), "/a");
}

TEST_F(HomePageTest, TheRegionsFollowTheWidthTheModeAndTheCompactSheet)
{
    // One pixel below the wide layout, so that the resize to 900 further down crosses the limit by
    // the smallest step.
    HomePage &page = showPage(QSize(899, 800));
    EXPECT_EQ(page.layoutShown(), HomeLayout::compact);
    EXPECT_TRUE(shown("home-compact-status-bar"));
    EXPECT_FALSE(shown("home-panel-sheet"));
    EXPECT_TRUE(shown("home-compact-rail"));

    page.compactRailTap(StudioPanel::adjust);
    EXPECT_TRUE(shown("home-panel-sheet"));
    EXPECT_FALSE(shown("home-compact-status-bar")) << "the sheet takes the status bar's place";
    // The page is 800 high, and 0.42 * 800 = 336.
    EXPECT_EQ(page.findChild<QWidget *>("home-panel-sheet")->height(), 336);

    // No tap has closed the sheet here; the mode alone takes it off the screen together with the
    // rail.
    page.setMode(StudioMode::projects);
    EXPECT_TRUE(shown("home-compact-grid"));
    EXPECT_FALSE(shown("home-panel-sheet"));
    EXPECT_FALSE(shown("home-compact-rail"));

    // The mode stays at projects through the resize, so the wide layout must come up with the grid
    // and not with the retouch area.
    page.resize(900, 800);
    drainEvents();
    EXPECT_EQ(page.layoutShown(), HomeLayout::wide);
    EXPECT_TRUE(shown("home-grid"));
    EXPECT_FALSE(shown("home-retouch"));
    EXPECT_EQ(page.findChild<QWidget *>("home-panel-column")->width(), kPanelColumnWidth);
    // Set before the photo opens, so that the switch to retouch mode meets a hidden filmstrip and
    // has to keep it off the screen.
    page.state().filmstrip = FilmstripSize::hidden;
    page.openPhoto(makeImage(photosDir(), "a.jpg"));
    EXPECT_EQ(page.state().mode, StudioMode::retouch);
    EXPECT_TRUE(shown("home-canvas"));
    EXPECT_FALSE(shown("home-filmstrip"));
}

TEST_F(HomePageTest, TheCompactTapClosesTheOpenCurrentEntryExceptEraserAndLiquify)
{
    using enum StudioPanel;
    struct Case {
        StudioPanel current;
        bool open;
        StudioPanel tapped;
        bool openAfter;
    };
    // Tapping a closed entry opens it, tapping the open one closes it, and tapping another one
    // switches while the panel stays open. The last two rows are the exceptions: a second tap on
    // the eraser or liquify leaves the panel open.
    const Case cases[] = {
        {adjust, false, adjust, true}, {adjust, true, adjust, false},  {adjust, true, crop, true},
        {eraser, true, eraser, true},  {liquify, true, liquify, true},
    };
    HomePage &page = showPage(QSize(800, 800));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(studioPanelInfo(c.current).member) + (c.open ? " open, " : " closed, ") +
                     studioPanelInfo(c.tapped).member);
        // The state is written directly for each row, so no row depends on how the one before it
        // ended.
        page.state().panel = c.current;
        page.state().compactPanelOpen = c.open;
        page.state().mode = StudioMode::projects;
        page.compactRailTap(c.tapped);
        EXPECT_EQ(page.state().compactPanelOpen, c.openAfter);
        EXPECT_EQ(page.state().panel, c.tapped);
        // Each row starts in projects, which shows both outcomes: a tap that leaves the panel open
        // moves to retouch, and one that closes it leaves the mode alone.
        EXPECT_EQ(page.state().mode, c.openAfter ? StudioMode::retouch : StudioMode::projects);
    }
}

TEST_F(HomePageTest, ANewShotHoldsTheLiveViewOnlyLaterAndOnlyWhileItRuns)
{
    HomePage &page = showPage();
    // The answer is an optional error, so an empty one means that the live view has started.
    ASSERT_EQ(await(controller().camera().startLiveView(true)), std::nullopt);
    ASSERT_TRUE(controller().camera().liveViewActive());

    // No file is written for these paths: the library takes the path as it is, and adding it is
    // what notifies the page.
    library().add(photosDir() + "/first.jpg");
    EXPECT_FALSE(page.liveHoldActive()) << "the first notification never holds";

    library().add(photosDir() + "/second.jpg");
    EXPECT_TRUE(page.liveHoldActive());
    // Counted from the second shot, the third comes at 2000 ms and moves the end from 2500 to
    // 4500. The check at 3000 therefore still finds the hold, and the one at 4500 finds it over.
    clock_.advance(Milliseconds(2000));
    library().add(photosDir() + "/third.jpg"); // restarts the 2.5 s
    clock_.advance(Milliseconds(1000));
    EXPECT_TRUE(page.liveHoldActive());
    clock_.advance(Milliseconds(1500));
    EXPECT_FALSE(page.liveHoldActive());
    EXPECT_FALSE(page.state().liveHoldTimer->isActive());

    // A rating notifies the page just as a new photo does, so this shows that the hold depends on
    // the newest photo and not on the notification.
    library().setRating(*library().selected(), 2); // no new photo, no hold
    EXPECT_FALSE(page.liveHoldActive());

    await(controller().camera().stopLiveView());
    ASSERT_FALSE(controller().camera().liveViewActive());
    library().add(photosDir() + "/fourth.jpg");
    EXPECT_FALSE(page.liveHoldActive()) << "no live view, no hold";
    // The newest photo is still followed without a hold; otherwise this shot would look new at a
    // later notification.
    EXPECT_EQ(page.state().newestPath, photosDir() + "/fourth.jpg");
}

TEST_F(HomePageTest, SteppingMovesWithinTheVisiblePhotos)
{
    // The minute becomes the file's modification time and so fixes the order. The files are
    // written before the folder is opened, so that the scan finds them.
    for (const auto &[name, minute] : {std::pair{"a.jpg", 0}, std::pair{"b.jpg", 1}, std::pair{"c.jpg", 2}})
        makeImage(photosDir(), name, minute);
    await(controller().library().openFolder(photosDir()));
    HomePage &page = showPage();
    ASSERT_EQ(library().visible().size(), 3); // newest first: c, b, a
    struct Case {
        const char *selected; // none: no photo selected
        int delta;
        const char *after;
    };
    // The visible order is c, b, a. +1 goes towards the older photos (c to b), -1 towards the
    // newer ones (a to b), and a step past either end stays where it is. With nothing selected
    // both directions land on the first photo, c.
    const Case cases[] = {
        {nullptr, -1, "c.jpg"}, {nullptr, +1, "c.jpg"}, {"c.jpg", +1, "b.jpg"},
        {"a.jpg", +1, "a.jpg"}, {"c.jpg", -1, "c.jpg"}, {"a.jpg", -1, "b.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.selected ? c.selected : "none") + " " + std::to_string(c.delta));
        // Selecting a path that the library does not hold leaves no photo selected, which is how
        // the rows without a photo start.
        library().select(photosDir() + '/' + (c.selected ? c.selected : "missing.jpg"));
        page._step(c.delta);
        ASSERT_NE(library().selected(), nullptr);
        EXPECT_EQ(library().selected()->fileName(), c.after);
    }

    // No photo is marked, so this filter leaves nothing visible. The selection can still point to
    // b.jpg, and a step must leave it there instead of looking for a neighbour.
    library().setView({.filter = PhotoFilter::marked});
    ASSERT_TRUE(library().visible().isEmpty());
    library().select(photosDir() + "/b.jpg");
    page._step(+1);
    EXPECT_EQ(library().selectedPath(), photosDir() + "/b.jpg");
}

TEST_F(HomePageTest, TheShortcutTableActsOnTheSelectedPhotoAndTheWindow)
{
    HomePage &page = showPage();
    using Observe = std::function<QString(HomePage &, Photo &)>;
    // The observers turn what they look at into text, so that ratings, flags and zoom scales fit
    // one table.
    const Observe rating = [](HomePage &, Photo &p) { return QString::number(p.rating); };
    const Observe zoom = [](HomePage &h, Photo &) { return QString::number(h.state().zoom->scale(), 'f', 3); };
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Observe observe;
        QString before;
        QString after;
    };
    // A zoom step is a factor of 1.5: from 2.25 it gives 3.375 inwards and 1.5 outwards. Rows
    // whose before and after are equal show keys that must do nothing, such as a digit with Ctrl
    // or from the keypad.
    const Case cases[] = {
        {"3 on a 3-star photo clears", Qt::Key_3, Qt::NoModifier, rating, "3", "0"},
        {"5 rates", Qt::Key_5, Qt::NoModifier, rating, "3", "5"},
        {"0 clears", Qt::Key_0, Qt::NoModifier, rating, "3", "0"},
        {"keypad 5 is no top-row digit", Qt::Key_5, Qt::KeypadModifier, rating, "3", "3"},
        {"Ctrl+3 is no rating", Qt::Key_3, Qt::ControlModifier, rating, "3", "3"},
        {"M marks", Qt::Key_M, Qt::NoModifier, [](HomePage &, Photo &p) { return QString::number(p.marked); }, "0",
         "1"},
        {"X mirrors", Qt::Key_X, Qt::NoModifier,
         [](HomePage &, Photo &p) { return QString::number(p.adjustments.flipHorizontal); }, "0", "1"},
        {"H shows the histogram", Qt::Key_H, Qt::NoModifier,
         [](HomePage &h, Photo &) { return QString::number(h.state().showHistogram); }, "0", "1"},
        {"C compares", Qt::Key_C, Qt::NoModifier,
         [](HomePage &h, Photo &) { return QString::number(h.state().compare); }, "0", "1"},
        {"backslash shows the original", Qt::Key_Backslash, Qt::NoModifier,
         [](HomePage &h, Photo &) { return QString::number(h.state().showOriginal); }, "0", "1"},
        {"F fits", Qt::Key_F, Qt::NoModifier, zoom, "2.250", "1.000"},
        {"Ctrl+= zooms in", Qt::Key_Equal, Qt::ControlModifier, zoom, "2.250", "3.375"},
        {"Ctrl++ zooms in", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, zoom, "2.250", "3.375"},
        {"keypad Ctrl++ zooms in", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, zoom, "2.250", "3.375"},
        {"Ctrl+- zooms out", Qt::Key_Minus, Qt::ControlModifier, zoom, "2.250", "1.500"},
        {"Ctrl+Z undoes", Qt::Key_Z, Qt::ControlModifier,
         [](HomePage &, Photo &p) { return QString::number(p.adjustments.exposure); }, "0.5", "0"},
        {"Alt+M is no shortcut", Qt::Key_M, Qt::AltModifier,
         [](HomePage &, Photo &p) { return QString::number(p.marked); }, "0", "0"},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = photosDir() + QStringLiteral("/key%1.jpg").arg(index++);
        // A fresh photo for each row, so that ratings, flags and undo steps do not carry over.
        // Adding it also selects it, and the shortcuts act on the selected photo.
        const PhotoPtr photo = library().add(path);
        library().setRating(*photo, 3);
        // The exposure is the last change made to the photo, so it is what Ctrl+Z takes back: 0.5
        // returns to 0.
        library().setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 0.5}), "Exposure");
        // These belong to the window, which the rows share, and would otherwise keep the value
        // that an earlier row toggled.
        page.state().compare = page.state().showOriginal = page.state().showHistogram = false;
        // Has to come after add(): a new selection fits the zoom back to 1.
        page._setZoom(2.25);
        // Confirms the starting value, since a row that already began at its result would pass
        // without the key doing anything.
        ASSERT_EQ(c.observe(page, *photo), c.before);
        press(c.key, c.modifiers);
        EXPECT_EQ(c.observe(page, *photo), c.after);
    }
}

TEST_F(HomePageTest, RedoAndRepeatsFollowTheHeldKey)
{
    HomePage &page = showPage();
    const PhotoPtr photo = library().add(photosDir() + "/a.jpg");
    library().setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 0.5}), "Exposure");
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(photo->adjustments.exposure, 0);
    // With Shift the same key redoes what the undo above took back.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(photo->adjustments.exposure, 0.5);

    // A held key repeats.
    for (int i = 0; i < 2; ++i) {
        // Built by hand, because press() has no way to set the last argument, which marks the
        // event as an auto-repeat.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &page, &repeat);
    }
    // The scale starts at 1 and both repeats count: 1 * 1.5 * 1.5 = 2.25.
    EXPECT_DOUBLE_EQ(page.state().zoom->scale(), 2.25);
}

TEST_F(HomePageTest, KeysTypedIntoATextFieldOrWithoutAPhotoDoNothingToAPhoto)
{
    HomePage &page = showPage();
    const PhotoPtr photo = library().add(photosDir() + "/a.jpg");
    // A child of the page, so a key that the field did not take for itself would travel up to the
    // page and could act as a shortcut there.
    auto *field = new QLineEdit(&page);
    field->setObjectName("field");
    field->show();
    field->setFocus();
    drainEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    press(Qt::Key_M, Qt::NoModifier, "m");
    press(Qt::Key_3, Qt::NoModifier, "3");
    press(Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_FALSE(photo->marked);
    EXPECT_EQ(photo->rating, 0);
    EXPECT_FALSE(page.state().compare);
    EXPECT_EQ(field->text(), "m3c");

    // The focus goes back to the page, so that from here on the missing photo is the reason why
    // nothing happens, not the text field.
    page.setFocus();
    drainEvents();
    library().select(photosDir() + "/missing.jpg");
    ASSERT_EQ(library().selected(), nullptr);
    for (Qt::Key key : {Qt::Key_M, Qt::Key_X, Qt::Key_3})
        press(key);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(photo->marked);
    EXPECT_EQ(photo->rating, 0);
    EXPECT_FALSE(photo->adjustments.flipHorizontal);
    press(Qt::Key_C); // not a photo action
    EXPECT_TRUE(page.state().compare);
    // Without a selected photo the callback is not run and the result is false.
    EXPECT_FALSE(page._withPhoto([](Photo &) { ADD_FAILURE() << "ran without a photo"; }));
}

TEST_F(HomePageTest, SpaceShootsOnlyWithAReadyCameraAndCancelsACountdown)
{
    showPage();
    // With a count of 5 a working press shows up as a running countdown and takes no picture yet.
    controller().tether().setCountdown(5);
    Shutter &shutter = controller().shutter();

    press(Qt::Key_Space);
    EXPECT_EQ(shutter.countdown(), std::nullopt) << "no camera ready";
    // cameraReady() asserts inside a helper, where a failure ends just the helper; this wrapper
    // ends the test as well.
    ASSERT_NO_FATAL_FAILURE(cameraReady(false));
    press(Qt::Key_Space);
    EXPECT_EQ(shutter.countdown(), std::nullopt) << "ready but unable to capture";

    ASSERT_NO_FATAL_FAILURE(cameraReady(true));
    press(Qt::Key_Space);
    EXPECT_EQ(shutter.countdown(), 5);
    // The camera goes away during the count: Space still cancels it.
    cameraHost_.sendStatus(QStringLiteral("waiting"));
    // The status travels over the link to the camera host, so the press has to wait until the app
    // has seen it.
    ASSERT_TRUE(processEventsUntil([&] { return controller().camera().status() != CameraStatus::ready; }));
    press(Qt::Key_Space);
    EXPECT_EQ(shutter.countdown(), std::nullopt);
    // The test clock never moved, so the count could not run out, and the second press cancelled
    // it before any capture.
    EXPECT_EQ(cameraHost_.callCount("capture"), 0);
}

TEST_F(HomePageTest, AFailedShotShowsItsMessageOnce)
{
    HomePage &page = showPage();
    ASSERT_NO_FATAL_FAILURE(cameraReady(true));
    // No countdown, so _shoot() goes straight to the capture that is scripted to fail below.
    controller().tether().setCountdown(0);
    const QString error = QStringLiteral("PTP 0x2019");
    cameraHost_.script("capture", CameraAnswer::failure("ptp", error));
    page._shoot();
    ASSERT_TRUE(processEventsUntil([&] { return shownToast() != nullptr; }));
    EXPECT_EQ(shownToast()->text(), shootErrorMessage(error));
    // The toast's time runs on the test clock, so it leaves without any real waiting.
    clock_.advance(kToastDuration);
    ASSERT_TRUE(processEventsUntil([&] { return shownToast() == nullptr; }));

    controller().shutter().cancel(); // notifies again, still idle with the error
    drainEvents();
    EXPECT_EQ(shownToast(), nullptr);
}

TEST_F(HomePageTest, ADropImportsTheImagesAmongTheLocalFiles)
{
    HomePage &page = showPage();
    // The images lie outside the library's folder, so finding a.jpg in photosDir() at the end
    // proves that the import copied it.
    const QString a = makeImage(elsewhereDir(), "a.jpg");
    const QString b = makeImage(elsewhereDir(), "b.png");
    QFile text(elsewhereDir() + "/notes.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    QMimeData data;
    // Of the four entries two count: the text file is local but no image, and the last has an
    // image's name but is not a local file.
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(text.fileName()),
                  QUrl("https://example.com/c.jpg")});

    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(page.state().dragging);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&page, &leave);
    EXPECT_FALSE(page.state().dragging);

    // The leave above ended the first drag, so the drop needs an enter of its own before it.
    QApplication::sendEvent(&page, &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &drop);
    EXPECT_FALSE(page.state().dragging);
    ASSERT_TRUE(processEventsUntil([&] { return library().photos().size() == 2; }));
    // Lets an import that should not have happened arrive before the names are compared.
    drainEvents();
    EXPECT_EQ(fileNames(), (QStringList{"a.jpg", "b.png"}));
    EXPECT_TRUE(QFile::exists(photosDir() + "/a.jpg"));
}

TEST_F(HomePageTest, PickedImagesAreImportedAndACancelImportsNothing)
{
    HomePage &page = showPage();
    auto picker = std::make_unique<ScriptedFilePicker>();
    // The page takes over the picker, and this plain pointer stays behind to script its answers
    // and read what it was asked.
    ScriptedFilePicker *scripted = picker.get();
    page.setFilePicker(std::move(picker));

    // The scripted picker starts with no files, and an empty answer is what a cancelled dialog
    // gives.
    await(page._pickFiles());
    EXPECT_TRUE(library().photos().isEmpty());
    // The fields are the group's label, its extensions and the button text, as
    // ScriptedFilePicker::chooseFiles() joins them. Comparing the whole list also shows that the
    // picker was asked once.
    EXPECT_EQ(scripted->asked, QStringList{"files:Images:jpg,jpeg,png,tif,tiff,webp:Open"});

    // The second file holds a real image, but its last extension is txt, so the page must drop it
    // even though the picker returned it.
    scripted->files = {makeImage(elsewhereDir(), "a.jpg"), makeImage(elsewhereDir(), "b.webp.txt")};
    await(page._pickFiles());
    EXPECT_EQ(fileNames(), QStringList{"a.jpg"});
}

TEST_F(HomePageTest, ANewSelectionFitsTheZoomAndEndsTheEraserAndLiquifyOfThePhotoBefore)
{
    HomePage &page = showPage();
    const PhotoPtr a = library().add(photosDir() + "/a.jpg");
    page.state().eraser->setActive(true, a->path);
    // The returned task is not awaited: liquifyPath is set before the opening first waits, and
    // that is all this test looks at.
    page._openLiquify();
    page._setZoom(3);
    library().setRating(*a, 2); // the same photo stays selected: nothing ends
    EXPECT_TRUE(page.state().eraser->active());
    EXPECT_EQ(page.state().liquifyPath, a->path);
    EXPECT_DOUBLE_EQ(page.state().zoom->scale(), 3);

    // Adding b.jpg selects it, and the checks follow without running any events, so the page must
    // reset everything while it is being notified.
    library().add(photosDir() + "/b.jpg");
    EXPECT_FALSE(page.state().eraser->active());
    EXPECT_EQ(page.state().liquifyPath, std::nullopt);
    EXPECT_DOUBLE_EQ(page.state().zoom->scale(), 1);
    EXPECT_EQ(page.state().selectedPath, photosDir() + "/b.jpg");
}

TEST_F(HomePageTest, TheKioskTestStartOpensTheKioskOnceAfterTheFirstFrameWhileShown)
{
    struct Case {
        const char *name;
        bool atStart;
        bool hideFirst;
        int opens;
    };
    // The middle row hides the window between the request and the first tick of the clock, which
    // must cancel the start for good: showing the window again later does not bring it back.
    const Case cases[] = {
        {"asked", true, false, 1},
        {"asked, but the window went first", true, true, 0},
        {"not asked", false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int opens = 0;
        QWidget *openedOver = nullptr;
        HomePage &page = showPage(QSize(1440, 900), {.openKiosk =
                                                         [&](QWidget *screen) {
                                                             ++opens;
                                                             openedOver = screen;
                                                         },
                                                     .openKioskAtStart = c.atStart});
        // showPage() has already drained the events, but the start waits for the test clock, which
        // has not moved yet.
        EXPECT_EQ(opens, 0) << "not before the first frame";
        if (c.hideFirst)
            page.hide();
        clock_.advance(Milliseconds(1));
        page.hide();
        page.show(); // a second showing starts nothing again
        clock_.advance(Milliseconds(1));
        EXPECT_EQ(opens, c.opens);
        if (c.opens > 0) {
            // The action receives the page itself, the widget the kiosk opens over.
            EXPECT_EQ(openedOver, &page);
        }
    }
}

TEST_F(HomePageTest, KeysActOnlyWhileTheWindowIsTheTopRoute)
{
    RouteStack routes;
    // Built by hand instead of through showPage(), since it has to be the root of a route stack.
    // page_ stays empty, so press() and shown() cannot be used here and sendM stands in.
    auto *page = new HomePage(controller());
    routes.setRoot(page);
    routes.resize(1440, 900);
    routes.show();
    routes.activateWindow();
    drainEvents();
    const PhotoPtr photo = library().add(photosDir() + "/a.jpg");
    auto sendM = [&] {
        QWidget *focus = QApplication::focusWidget();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, "m");
        QApplication::sendEvent(focus ? focus : &routes, &down);
        drainEvents(2);
    };

    routes.setFocus(); // the stack around the window holds the focus
    drainEvents();
    // The key goes to the stack, the page's parent, and never passes through the page's own key
    // handling on its way up, yet it must still mark the photo.
    sendM();
    EXPECT_TRUE(photo->marked);

    routes.push(new QWidget, {QStringLiteral("shortcuts"), RouteKind::popup}, {.overlay = true});
    drainEvents();
    sendM();
    // M toggles the mark, so a key that got through the sheet would have cleared it. After the pop
    // the same key does clear it, which shows that the shortcuts are back.
    EXPECT_TRUE(photo->marked) << "a sheet lies over the window";

    routes.pop();
    drainEvents();
    sendM();
    EXPECT_FALSE(photo->marked);
}

} // namespace
