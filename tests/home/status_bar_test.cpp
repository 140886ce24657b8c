// The status bar and the filmstrip on the real library: position, stars, mark, the view menus and
// the strip's tiles.
#include "home_rig.h"

#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/filmstrip.h"
#include "ui/home/status_bar.h"
#include "ui/home/status_controls.h"
#include "ui/home/strip_thumb.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// The helpers below look into page_, so a page must be shown before any of them is called. They
// look it up anew on each call and so follow a change between the wide and compact layouts.
class StatusBar : public HomeRig {
protected:
    HomePage &threePhotos(QSize size = QSize(1440, 900))
    {
        // The minutes set the order: newest first gives c, b, a, which the positions and tile
        // numbers in the tests rely on. The files are made before the page is shown.
        makeImage(photosDir(), "a.jpg", 1);
        makeImage(photosDir(), "b.jpg", 2);
        makeImage(photosDir(), "c.jpg", 3);
        return showPage(size);
    }
    // The regions of the layout shown (the other layout has its own).
    bool wide() const { return page_->layoutShown() == HomeLayout::wide; }
    HomeStatusBar &bar()
    {
        return *page_->findChild<QWidget *>(wide() ? "home-status-bar" : "home-compact-status-bar")
                    ->findChild<HomeStatusBar *>();
    }
    Filmstrip &strip()
    {
        return *page_->findChild<QWidget *>(wide() ? "home-filmstrip" : "home-compact-filmstrip")
                    ->findChild<Filmstrip *>();
    }
    template <typename T = QWidget>
    T *in(const QString &name)
    {
        // Gives null when the bar has no such child.
        return bar().findChild<T *>(name);
    }
    QString position() { return in<QLabel>("status-position")->text(); }
    void choose(const QString &menu, int entry)
    {
        // Triggers the action directly, since clicking the button would open the popup and wait
        // there until it closes. Entries count from 0.
        auto *button = in<StatusToolButton>(menu);
        button->menu()->actions().at(entry)->trigger();
        drainEvents();
    }
};

TEST_F(StatusBar, ThePositionCountsOnlyVisiblePhotosWhileTheStarsStillAct)
{
    threePhotos();
    // No photo has this path, so the selection becomes empty and the position starts with 0, while
    // the total still counts all three.
    library().select(photosDir() + "/missing.jpg");
    drainEvents();
    EXPECT_EQ(position(), "0 / 3") << "nothing selected";
    EXPECT_FALSE(in("status-star-1")->isVisible());
    EXPECT_FALSE(in("status-mark")->isVisible());

    library().select(photosDir() + "/b.jpg");
    drainEvents();
    EXPECT_EQ(position(), "2 / 3") << "newest first";
    EXPECT_EQ(in<QLabel>("status-name")->text(), "b.jpg");

    // Rated only: the selected photo is filtered out, yet its stars and mark work.
    library().setRating(*library().photoAt(photosDir() + "/a.jpg"), 2);
    // Just a.jpg has a rating, so the total is 1; the selected b.jpg is not among the visible and
    // counts as 0.
    choose("status-menu-filter", 1);
    EXPECT_EQ(position(), "0 / 1");
    ASSERT_TRUE(in("status-star-4")->isVisible());
    // b.jpg gets four stars and so passes the filter. The visible photos are now b and a, newest
    // first, which makes the position 1 of 2.
    QTest::mouseClick(in("status-star-4"), Qt::LeftButton);
    EXPECT_EQ(library().selected()->rating, 4);
    EXPECT_EQ(position(), "1 / 2") << "rated now, so visible";
    QTest::mouseClick(in("status-mark"), Qt::LeftButton);
    EXPECT_TRUE(library().selected()->marked);
    EXPECT_EQ(in<StatusToolButton>("status-mark")->text(), "Marked");
    EXPECT_TRUE(in<StatusToolButton>("status-mark")->active());
}

TEST_F(StatusBar, TheThirdStarOfAThreeStarPhotoClearsIt)
{
    threePhotos();
    library().select(photosDir() + "/a.jpg");
    library().setRating(*library().selected(), 3);
    drainEvents();
    EXPECT_EQ(in("status-star-1")->toolTip(), "1 star (1)");
    EXPECT_EQ(in("status-star-3")->toolTip(), "3 stars (3)");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(in(QStringLiteral("status-star-%1").arg(n))->property("filled").toBool(), n <= 3) << n;
    // Clicking the star that equals the rating takes the rating away, whereas star 4 on an unrated
    // photo sets 4.
    QTest::mouseClick(in("status-star-3"), Qt::LeftButton);
    EXPECT_EQ(library().selected()->rating, 0);
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(in(QStringLiteral("status-star-%1").arg(n))->property("filled").toBool()) << n;
}

TEST_F(StatusBar, AMenuStandsOutWhenItsValueIsNotTheFirst)
{
    HomePage &page = threePhotos();
    struct Case {
        const char *menu;
        int entry;
        bool active;
    };
    // The cases of a menu end with entry 0, so the next menu starts with the earlier ones back at
    // their first value. A button is active exactly when its entry is not 0.
    const Case cases[] = {
        {"status-menu-sort", 1, true},    {"status-menu-sort", 2, true},    {"status-menu-sort", 0, false},
        {"status-menu-view", 1, true},    {"status-menu-view", 2, true},    {"status-menu-view", 0, false},
        {"status-menu-format", 2, true},  {"status-menu-format", 0, false}, {"status-menu-filter", 3, true},
        {"status-menu-filter", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.menu).arg(c.entry).toStdString());
        choose(c.menu, c.entry);
        auto *button = in<StatusToolButton>(c.menu);
        EXPECT_EQ(button->active(), c.active);
        EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
        const QList<QAction *> entries = button->menu()->actions();
        // Exactly one entry may be checked, so the previous choice must have lost its check mark.
        for (qsizetype i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i]->isChecked(), i == c.entry) << i;
    }
    choose("status-menu-sort", 1);
    EXPECT_EQ(library().sort(), PhotoSort::oldest);
    EXPECT_EQ(in<StatusToolButton>("status-menu-sort")->menu()->actions().at(1)->text(), "Oldest first");
    choose("status-menu-view", 2);
    EXPECT_EQ(page.state().filmstrip, FilmstripSize::hidden);
    // The region is hidden but still exists, or this lookup would give null.
    EXPECT_FALSE(page.findChild<QWidget *>("home-filmstrip")->isVisible());
    choose("status-menu-view", 1);
    // With the smaller tiles the strip is 64 + 24 + 1 = 89 high; with the 104 tiles of the first
    // view entry it is 129.
    EXPECT_EQ(strip().height(), 64 + 2 * 12 + 1);
    EXPECT_EQ(strip().tiles().front()->width(), 64 + Thumb::kOverhang);
    QTest::mouseClick(in("status-compare"), Qt::LeftButton);
    EXPECT_TRUE(page.state().compare);
    EXPECT_TRUE(in<StatusToolButton>("status-compare")->active());
}

TEST_F(StatusBar, TheStripShowsTheVisiblePhotosAndKeepsItsImportButtonWhenNoneMatch)
{
    HomePage &page = threePhotos();
    Filmstrip *strip = &this->strip();
    ASSERT_EQ(strip->tiles().size(), 3);
    EXPECT_EQ(strip->tiles()[0]->photo()->path, photosDir() + "/c.jpg") << "in the library's order";
    EXPECT_EQ(strip->height(), 104 + 2 * 12 + 1);
    // Tile names count from 1 while tiles() counts from 0, so strip-tile-3 is the last of c, b, a.
    QTest::mouseClick(strip->findChild<QWidget *>("strip-tile-3"), Qt::LeftButton);
    EXPECT_EQ(library().selectedPath(), photosDir() + "/a.jpg");

    choose("status-menu-filter", 2); // marked: none are
    EXPECT_TRUE(strip->findChild<QLabel *>("strip-none")->isVisible());
    EXPECT_EQ(strip->findChild<QLabel *>("strip-none")->text(), "No photos match the current filter");
    EXPECT_FALSE(strip->findChild<QScrollArea *>("strip-list")->isVisible());
    auto *import = strip->findChild<QToolButton *>("strip-import");
    ASSERT_TRUE(import->isVisible());
    EXPECT_EQ(import->size(), QSize(104, 104));

    // The page takes ownership; the raw pointer is kept to read asked afterwards and is valid
    // while the page holds the picker. Its files list stays empty, which means cancelled, so
    // nothing is imported.
    auto *picker = new ScriptedFilePicker;
    page.setFilePicker(std::unique_ptr<FilePicker>(picker));
    QTest::mouseClick(import, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(picker->asked.size(), 1) << "the import button picks files";
}

TEST_F(StatusBar, TheStripNeverScrollsByItselfAndTheCompactFormHasSmallerTiles)
{
    // The names are padded to two digits, p00 to p19, and a higher number is newer, so p00 comes
    // last in the strip.
    for (int i = 0; i < 20; ++i)
        makeImage(photosDir(), QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), i);
    HomePage &page = showPage(QSize(899, 800));
    // Shown first with twenty tiles the window comes out a few points wider; laid out again at
    // the width it keeps it.
    page.resize(899, 800);
    drainEvents();
    ASSERT_EQ(page.width(), 899);
    ASSERT_FALSE(wide());
    Filmstrip *strip = &this->strip();
    EXPECT_EQ(strip->height(), 64 + 2 * 8 + 1);
    QScrollBar *scroll = strip->findChild<QScrollArea *>("strip-list")->horizontalScrollBar();
    // Without room to scroll, the value would be 0 whatever the strip did, and the check below
    // would prove nothing.
    ASSERT_GT(scroll->maximum(), 0);
    // The last photo's tile is at the far end, so a strip that followed the selection would have
    // to move, here or at the step after it.
    library().select(library().visible().last()->path);
    page._step(-1);
    drainEvents();
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(page.findChild<QWidget *>("home-compact-status-bar")->findChild<QLabel *>("status-name"), nullptr)
        << "no file name in the compact form";
}

} // namespace
