// The projects grid: what it shows of the working folder, the held-back chip, the cards' state and
// their clicks, and the filmstrip tile with its badges and check box.
#include "grid_rig.h"

#include "cloud/drive/drive_uploader.h"
#include "library/library.h"
#include "platform/file_picker.h"
#include "support/event_loop.h"
#include "ui/home/cover_picture.h"
#include "ui/home/held_badge.h"
#include "ui/home/home_page.h"
#include "ui/home/projects_grid.h"
#include "ui/home/strip_thumb.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Answers the folder chooser with a folder the test sets; none: cancelled.
class FolderPicker final : public FilePicker {
public:
    // Read at the moment of each call, so a test can change the answer between two presses. The
    // initial nullopt stands for a cancelled chooser.
    std::optional<QString> folder;
    // Counts only folder requests, so a test can tell a cancelled chooser from a button that never
    // asked.
    int asked = 0;

    // Has nothing to wait for: the coroutine runs straight to its co_return, and the caller gets
    // the answer without a dialog.
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override
    {
        ++asked;
        co_return folder;
    }
    // The other choosers answer as if cancelled: no path for a single file or a save location, an
    // empty list for several files.
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup, QString) override { co_return std::nullopt; }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup, QString) override { co_return {}; }
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString, std::vector<FileTypeGroup>) override
    {
        co_return std::nullopt;
    }
};

// Tests put a grid, a tile or a whole page on the rig's controller, change the library or click,
// and read the result back by object name. The helpers keep those reads short and free of null
// checks. Widgets passed to showAlone() live in the rig's host_, while tiles built on the stack
// are never shown, which is why shows() asks about visibility relative to the given widget.
class Grid : public GridRig {
protected:
    // The reference stays valid while the rig holds the grid; a second showAlone() or closeAlone()
    // destroys it.
    ProjectsGrid &showGrid(std::function<void(const QString &)> open = {}, QSize size = QSize(1000, 800))
    {
        return showAlone(std::make_unique<ProjectsGrid>(controller(), std::move(open), nullptr), size);
    }

    // Keeps the grid's order, so comparing with a list also checks the sorting: photos added as a,
    // b, c are expected as c, b, a.
    static QStringList namesShown(const ProjectsGrid &grid)
    {
        QStringList names;
        for (const PhotoPtr &photo : grid.shown())
            names << photo->fileName();
        return names;
    }
    static QString text(const QWidget &place, const QString &name)
    {
        const auto *label = place.findChild<QLabel *>(name);
        // A missing label gives a marker such as "<missing grid-title>", so the comparison fails
        // with the name in its message instead of following a null pointer.
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }
    static bool shows(const QWidget &place, const QString &name)
    {
        const QWidget *widget = place.findChild<QWidget *>(name);
        // False both for a hidden widget and for one that does not exist. A widget whose top-level
        // window was never shown can still count as visible here.
        return widget && widget->isVisibleTo(&place);
    }
};

TEST_F(Grid, TheHeldChipFiltersAndCountsHeldPhotosUntilTheLastIsReleased)
{
    start();
    const PhotoPtr a = addPhoto("a.jpg");
    const PhotoPtr b = addPhoto("b.jpg");
    const PhotoPtr c = addPhoto("c.jpg");
    // Marks fall on a and c, holds on a and b. Only a has both, so the held-only view must count
    // one marked photo where the full view counts two.
    library().toggleMark(*a);
    library().toggleMark(*c);
    hold(a, {QualityIssue::blurry});
    hold(b, {QualityIssue::overexposed, QualityIssue::shake});
    ProjectsGrid &grid = showGrid();
    // Looked up once and used through all the steps, so the grid has to keep this very button
    // while it refreshes, even when the chip is hidden.
    auto *chip = grid.findChild<QPushButton *>("held-filter");
    ASSERT_NE(chip, nullptr);

    struct Step {
        const char *what;
        std::function<void()> act;
        bool chipShown;
        QString chipText;
        QStringList shown;
        QString counts;
    };
    // The steps build on each other and must run in this order: the filter pressed in the second
    // is still on in the third, and the fourth releases the last held photo, which brings all
    // three back. The counts have no singular form, hence "1 photos".
    const QList<Step> steps{
        {"two held, all shown",
         [] {},
         true,
         "Held back · 2",
         {"c.jpg", "b.jpg", "a.jpg"},
         "3 photos · 0 edited · 2 marked"},
        {"held only",
         [&] { QTest::mouseClick(chip, Qt::LeftButton); },
         true,
         "Held back · 2",
         {"b.jpg", "a.jpg"},
         "2 photos · 0 edited · 1 marked"},
        {"one released", [&] { release(b); }, true, "Held back · 1", {"a.jpg"}, "1 photos · 0 edited · 1 marked"},
        {"the last released",
         [&] { release(a); },
         false,
         "",
         {"c.jpg", "b.jpg", "a.jpg"},
         "3 photos · 0 edited · 2 marked"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The grid's refresh may still be queued after the action, so events run before anything
        // is read.
        drainEvents();
        EXPECT_EQ(chip->isVisibleTo(&grid), step.chipShown);
        // Text and tooltip count only while the chip is up; the last step's empty chipText is
        // never compared.
        if (step.chipShown) {
            EXPECT_EQ(chip->text(), step.chipText);
            EXPECT_EQ(chip->toolTip(), "Shots kept off Drive by Skip bad shots");
        }
        EXPECT_EQ(namesShown(grid), step.shown);
        EXPECT_EQ(text(grid, "grid-counts"), step.counts);
        EXPECT_EQ(grid.cards().size(), step.shown.size());
    }
    // Were the flag to stay set with the chip hidden, the user would have no button left to leave
    // the filter.
    EXPECT_FALSE(grid.heldOnly()) << "the flag goes with the last held photo";
    EXPECT_FALSE(chip->isChecked());

    // Held again later: the grid still shows everything until the chip is pressed again.
    hold(c, {QualityIssue::eyesClosed});
    drainEvents();
    EXPECT_EQ(namesShown(grid), (QStringList{"c.jpg", "b.jpg", "a.jpg"}));
}

TEST_F(Grid, TheHeaderNamesTheFolderAndCountsWhatTheFilterShows)
{
    start();
    const PhotoPtr a = addPhoto("a.jpg");
    const PhotoPtr b = addPhoto("b.jpg");
    addPhoto("c.jpg");
    // a and b are edited and b is also marked, which makes 3 photos, 2 edited, 1 marked. The
    // unedited filter below leaves only c, so both other counts fall to 0.
    library().setAdjustments(*a, a->adjustments.copyWith({.exposure = 0.3}), "Exposure");
    library().setAdjustments(*b, b->adjustments.copyWith({.contrast = 0.2}), "Contrast");
    library().toggleMark(*b);
    ProjectsGrid &grid = showGrid();
    EXPECT_EQ(text(grid, "grid-title"), "shoot");
    EXPECT_EQ(text(grid, "grid-counts"), "3 photos · 2 edited · 1 marked");

    library().setView({.filter = PhotoFilter::unedited});
    drainEvents();
    EXPECT_EQ(text(grid, "grid-counts"), "1 photos · 0 edited · 0 marked");
    EXPECT_EQ(grid.cards().size(), 1);
    EXPECT_EQ(text(grid, "grid-hint"), "Double-click a photo to retouch it.");
}

TEST_F(Grid, WithoutAFolderTheHeaderSaysSoAndTheGridIsEmpty)
{
    startWithoutFolder();
    ProjectsGrid &grid = showGrid();
    EXPECT_EQ(text(grid, "grid-title"), "No folder");
    EXPECT_EQ(text(grid, "grid-counts"), "0 photos · 0 edited · 0 marked");
    EXPECT_TRUE(grid.cards().isEmpty());
    EXPECT_FALSE(shows(grid, "held-filter"));
}

TEST_F(Grid, CardsAreAtMost180WideAndAClickSelectsWhileADoubleClickOpens)
{
    start();
    for (int i = 0; i < 7; ++i)
        addPhoto(QStringLiteral("p%1.jpg").arg(i));
    QStringList opened;
    ProjectsGrid &grid = showGrid([&](const QString &path) { opened << path; }, QSize(1000, 800));
    drainEvents();
    ASSERT_EQ(grid.cards().size(), 7);
    for (GridCard *card : grid.cards()) {
        EXPECT_LE(card->width(), ProjectsGrid::kMaxCardWidth);
        // Width and height are whole pixels, so their ratio can only come close to the aspect.
        EXPECT_NEAR(double(card->width()) / card->height(), ProjectsGrid::kAspect, 0.02);
    }
    // Neighbours in a row are 12 apart; the first card starts at the margin.
    GridCard *first = grid.findChild<GridCard *>("grid-card-0");
    GridCard *second = grid.findChild<GridCard *>("grid-card-1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->x(), ProjectsGrid::kMargin);
    // QRect::right() is the last column inside the card, one less than x plus width. A card at x
    // 20 that is 170 wide ends at 189, and with its neighbour at 202 the gap is 202 - 189 - 1 =
    // 12. One pixel is allowed for rounding.
    EXPECT_NEAR(second->x() - first->geometry().right() - 1, ProjectsGrid::kSpacing, 1);

    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(library().selectedPath(), second->photo()->path);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseDClick(first, Qt::LeftButton, {}, QPoint(20, 20));
    // Comparing the whole list also proves that the double click opened the photo once, not once
    // per press.
    EXPECT_EQ(opened, QStringList{first->photo()->path});

    // The pictures arrive decoded at no more than the card's decode width.
    ASSERT_TRUE(processEventsUntil([&] { return !first->picture().image().isNull(); }));
    // The file from addPhoto() is 160 wide by default, and decoding does not enlarge it.
    EXPECT_EQ(first->picture().image().width(), 160) << "never wider than the file";
}

TEST_F(Grid, AnErasedSourceMarksTheTileEditedButNotTheCard)
{
    start();
    const PhotoPtr erased = addPhoto("erased.jpg");
    library().sourceChanged(*erased);
    // The premise of the test: a changed source alone does not count as an edit on the photo. The
    // card follows isEdited(), while the tile shows its badge for the changed source too.
    ASSERT_FALSE(erased->isEdited());
    ProjectsGrid &grid = showGrid();
    GridCard *card = grid.findChild<GridCard *>("grid-card-0");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(shows(*card, "grid-card-edited"));
    Thumb tile(controller(), erased, 1, 120);
    EXPECT_TRUE(shows(tile, "strip-tile-edited"));

    // A real adjustment sets isEdited(). The card pointer from before is used again, so the grid
    // must update the existing card rather than replace it.
    library().setAdjustments(*erased, erased->adjustments.copyWith({.exposure = 0.5}), "Exposure");
    drainEvents();
    EXPECT_TRUE(shows(*card, "grid-card-edited"));
}

TEST_F(Grid, ACompactTileKeepsHeldMarkEditedAndTheCheckBoxButNotStarsOrUpload)
{
    start();
    const PhotoPtr photo = addPhoto("shot.jpg");
    library().toggleMark(*photo);
    library().setRating(*photo, 3);
    library().setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 0.2}), "Exposure");
    controller().drive().enqueue(photo->path);
    hold(photo, {QualityIssue::blurry});
    // Without an upload state the missing badge on the compact tile would prove nothing.
    ASSERT_NE(controller().drive().stateOf(photo->path), UploadState::none);

    struct Case {
        qreal width;
        bool compact;
        bool stars;
        bool upload;
    };
    // 80 is the narrowest full tile and 79 the widest compact one, so the last two rows pin the
    // limit from both sides.
    for (const Case &row : {Case{120, false, true, true}, Case{80, false, true, true}, Case{79, true, false, false}}) {
        SCOPED_TRACE(row.width);
        Thumb tile(controller(), photo, 4, row.width);
        EXPECT_EQ(tile.compact(), row.compact);
        EXPECT_EQ(shows(tile, "strip-tile-stars"), row.stars);
        EXPECT_EQ(shows(tile, "strip-tile-upload"), row.upload);
        // The check box carries the tile's position in its name, here the 4 passed to the
        // constructor.
        for (const char *kept : {"held-badge", "strip-tile-mark", "strip-tile-edited", "strip-tile-4-check"})
            EXPECT_TRUE(shows(tile, kept)) << kept;
        EXPECT_EQ(text(tile, "strip-tile-position"), "4");
        if (row.stars) {
            EXPECT_EQ(text(tile, "strip-tile-stars"), "★★★");
        }
        EXPECT_EQ(tile.findChild<QCheckBox *>("strip-tile-4-check")->width(), row.compact ? 15 : 18);
    }
}

TEST_F(Grid, TickingTheTileChecksThePhotoAndTheBoxFollowsTheLibrary)
{
    start();
    const PhotoPtr photo = addPhoto("shot.jpg");
    auto &tile = showAlone(std::make_unique<Thumb>(controller(), photo, 1, 120), QSize(124, 94));
    auto *check = tile.findChild<QCheckBox *>("strip-tile-1-check");
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(library().isChecked(photo->path));
    EXPECT_TRUE(check->isChecked());
    // This time the change comes from the library, not from a click. No events are processed
    // before the next check, so the box has to follow at once.
    library().toggleChecked(photo->path);
    EXPECT_FALSE(check->isChecked());

    // A click on the picture selects the photo.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(library().selectedPath(), photo->path);
}

TEST_F(Grid, ATileKeepsItsOldPictureUntilTheNewOneIsDecoded)
{
    start();
    const PhotoPtr red = addPhoto("red.jpg", Qt::red, QSize(600, 400));
    const PhotoPtr blue = addPhoto("blue.jpg", Qt::blue, QSize(600, 400));
    Thumb tile(controller(), red, 1, 120);
    CoverPicture &picture = tile.picture();
    ASSERT_TRUE(processEventsUntil([&] { return !picture.image().isNull(); }));
    // The file is 600 wide, more than the tile needs, so it is scaled down to exactly the decode
    // width.
    EXPECT_EQ(picture.image().width(), Thumb::kDecodeWidth);
    // JPEG is lossy, so red is tested as a high channel value instead of exactly 255. In the blue
    // picture this channel is close to 0.
    EXPECT_GT(qRed(picture.image().pixel(10, 10)), 200);

    tile.setPhoto(blue, 1);
    EXPECT_TRUE(picture.decoding());
    EXPECT_GT(qRed(picture.image().pixel(10, 10)), 200) << "the old picture stays while the new one decodes";
    // Waiting for a non-null image, as above, would end at once because the red one is still
    // there; only decoding() tells when the blue one has replaced it.
    ASSERT_TRUE(processEventsUntil([&] { return !picture.decoding(); }));
    EXPECT_GT(qBlue(picture.image().pixel(10, 10)), 200);
}

TEST_F(Grid, ACardGoneBeforeItsPictureIsDecodedDropsIt)
{
    start();
    const PhotoPtr photo = addPhoto("big.jpg", Qt::green, QSize(1600, 1200));
    auto card = std::make_unique<GridCard>(controller(), photo);
    // Decoding starts in the constructor, without the card being shown. Were it already over,
    // destroying the card next would test nothing.
    ASSERT_TRUE(card->picture().decoding());
    card.reset();
    // Gives a late result the chance to arrive after its card is gone.
    drainEvents(20);
    SUCCEED() << "no use of the gone card (the sanitizers watch)";
}

TEST_F(Grid, InTheEditorWindowADoubleClickRetouchesAndAnotherFolderOpensThroughTheChooser)
{
    start();
    const PhotoPtr photo = addPhoto("shot.jpg");
    auto &page = showAlone(std::make_unique<HomePage>(controller()), QSize(1440, 900));
    auto picker = std::make_unique<FolderPicker>();
    // The page takes over the picker, so the test keeps a reference to change its answer later. It
    // stays valid as long as the page keeps this picker.
    FolderPicker &chooser = *picker;
    page.setFilePicker(std::move(picker));
    drainEvents();
    auto *grid = page.findChild<QWidget *>("home-grid")->findChild<ProjectsGrid *>();
    ASSERT_NE(grid, nullptr);
    GridCard *card = grid->findChild<GridCard *>("grid-card-0");
    ASSERT_NE(card, nullptr);
    QTest::mouseDClick(card, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(page.state().mode, StudioMode::retouch);
    EXPECT_EQ(library().selectedPath(), photo->path);

    // Cancelled: the folder stays; chosen: the library opens it and the header follows.
    page.setMode(StudioMode::projects);
    auto *open = grid->findChild<QPushButton *>("grid-open-folder");
    QTest::mouseClick(open, Qt::LeftButton);
    drainEvents();
    // The chooser was asked and gave no folder, so the unchanged root below comes from the cancel
    // and not from a dead button.
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(library().root(), folder());
    const QString other = temp_.filePath("other");
    QDir().mkpath(other);
    chooser.folder = other;
    QTest::mouseClick(open, Qt::LeftButton);
    // Opening a folder may take several turns of the event loop, so the new root is awaited before
    // the header and cards are read.
    ASSERT_TRUE(processEventsUntil([&] { return library().root() == other; }));
    // The choice is also stored in the preferences under the working folder key.
    EXPECT_EQ(prefs_.text(AppController::kWorkingFolderKey), other);
    EXPECT_EQ(text(*grid, "grid-title"), "other");
    EXPECT_TRUE(grid->cards().isEmpty());
}

} // namespace
