// The booth panel over real services: clicked offscreen by element key.
#include "panel_fixture.h"

#include "booth/core/booth.h"
#include "booth/core/frame_styles.h"
#include "booth/core/strip_layout.h"
#include "booth/panel/frame_chooser.h"
#include "booth/panel/panel_choices.h"
#include "booth/panel/strip_section.h"
#include "booth/screen/booth_screen.h"
#include "export/export_service.h"
#include "library/library.h"
#include "print/print_service.h"
#include "support/event_loop.h"
#include "ui/widgets/drive_link_card.h"
#include "ui/widgets/selectable_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

// The helpers drive the panel as a user would: find a widget by its object name, send it a click,
// then wait on the event loop for the result. They lean on the fixture's window and controller, so
// start() and open() have to run before them. An ASSERT_ inside a helper leaves only that helper;
// the calling test goes on.
class BoothPanelTest : public PanelFixture {
protected:
    // Waits until a visible widget with this object name turns up among the application's widgets,
    // since a dialog may open only after queued work has run. The answer is null when none appears
    // in time, or when the widget of that name is not a QDialog, so callers check it.
    QDialog *dialogNamed(const QString &key)
    {
        QDialog *found = nullptr;
        processEventsUntil([&] {
            for (QWidget *widget : QApplication::allWidgets())
                if (widget->objectName() == key && widget->isVisible())
                    found = qobject_cast<QDialog *>(widget);
            return found != nullptr;
        });
        return found;
    }
    void click(const QString &key)
    {
        auto *button = find<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        // Qt drops mouse events sent to a disabled widget, so without this check a click on a
        // greyed button would pass silently and the failure would show up somewhere later.
        ASSERT_TRUE(button->isEnabled()) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A tile of one of the two frame choosers.
    void tile(const QString &chooser, const QString &key)
    {
        // The chooser is looked up first because both choosers have tiles with the same keys, such
        // as "frame-none"; a search over the whole panel could hit the wrong row.
        auto *row = find(chooser);
        ASSERT_NE(row, nullptr) << chooser.toStdString();
        auto *button = row->findChild<QAbstractButton *>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void chooseLayout(StripLayout layout)
    {
        auto *combo = find<QComboBox>(QStringLiteral("booth-strip-layout"));
        // The combo's items carry the layout as an int in their user data, so the choice does not
        // depend on the item order or on the translated text.
        const int index = combo->findData(int(layout));
        combo->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand to stand in for one.
        emit combo->activated(index);
    }
    QString printsFolder() const { return QDir(folder()).filePath(AppController::kPrintsFolder); }
    QStringList prints() const { return QDir(printsFolder()).entryList(QDir::Files, QDir::Name); }
    // Makes a strip through the panel and answers the path of the new print.
    QString makeStrip()
    {
        // The new print is found by difference, so no file name has to be known. With a.jpg and
        // b.jpg before and a.jpg, b.jpg and c.jpg after, removing the old names leaves c.jpg. The
        // second listing waits for the dialog, by which time the file must be in the folder.
        const QStringList before = prints();
        click(QStringLiteral("booth-make-strip"));
        QDialog *ready = dialogNamed(QStringLiteral("strip-ready"));
        EXPECT_NE(ready, nullptr) << "no \"Strip ready\"";
        // EXPECT_ does not stop the run, so this return keeps the lines below from using a null
        // dialog; the caller sees an empty path.
        if (!ready)
            return {};
        EXPECT_EQ(ready->windowTitle(), QStringLiteral("Strip ready"));
        ready->findChild<QAbstractButton *>(QStringLiteral("strip-ready-close"))->click();
        QStringList after = prints();
        for (const QString &name : before)
            after.removeOne(name);
        EXPECT_EQ(after.size(), 1);
        return after.isEmpty() ? QString() : QDir(printsFolder()).filePath(after.first());
    }
    // The colour in the middle of a cell of the composed strip.
    static QColor cellColour(const QImage &strip, StripLayout layout, int cell)
    {
        const qreal scale = strip.width() / pixelSize(layout).width();
        const QPointF centre = cells(layout)[cell].center() * scale;
        return QColor(strip.pixel(centre.toPoint()));
    }
    static bool near(const QColor &a, const QColor &b)
    {
        // Each channel may be off by up to 23, because the photos are saved as JPEG and scaled
        // into the strip. A red of 220 matches 200 (20 apart) but not 196 (24 apart).
        return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
    }
};

TEST_F(BoothPanelTest, TheStripTakesTheNewestPhotosOldestFirstAndLandsInThePrintsFolder)
{
    start();
    // Oldest first, so the last four are the newest.
    const QList<QColor> colours{QColor(60, 60, 60),  QColor(90, 90, 90),  QColor(120, 120, 120), QColor(150, 150, 150),
                                QColor(220, 30, 30), QColor(30, 200, 40), QColor(30, 50, 220),   QColor(230, 220, 20)};
    // The index is also the age: p0 is added first and p7 last, so the newest four are p4 to p7.
    // Neighbouring colours differ by more than the tolerance of near(), so a wrong order cannot
    // pass.
    for (int i = 0; i < colours.size(); ++i)
        addPhoto(QStringLiteral("p%1.jpg").arg(i), colours[i]);
    open();

    EXPECT_EQ(find<QComboBox>(QStringLiteral("booth-strip-layout"))->currentText(),
              QStringLiteral("Two strips on 4×6 · 4 photos"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("booth-strip-info"))->text(),
              QStringLiteral("Uses the latest 4 shots (tick photos to choose)"));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("booth-make-strip"))->text(), QStringLiteral("Make strip"));

    const QString strip = makeStrip();
    ASSERT_FALSE(strip.isEmpty());
    const QImage image(strip);
    ASSERT_FALSE(image.isNull());
    // Cell 0 must show p4, the red one, and cell 3 must show p7, the yellow one: colours[4 + cell]
    // skips the four older greys.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_TRUE(near(cellColour(image, StripLayout::double2x6x4, cell), colours[4 + cell]))
            << "cell " << cell << " has " << cellColour(image, StripLayout::double2x6x4, cell).name().toStdString();
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("booth-make-strip"))->isEnabled()) << "no longer making";

    // Ticked photos go in library order reversed; the info line counts them.
    controller_->library().toggleChecked(inFolder(QStringLiteral("p1.jpg")));
    // Two ticks against four cells: the line must give the number ticked, not the number of cells.
    // The label is read only after the pending events have run.
    controller_->library().toggleChecked(inFolder(QStringLiteral("p6.jpg")));
    drainEvents();
    EXPECT_EQ(find<QLabel>(QStringLiteral("booth-strip-info"))->text(), QStringLiteral("Uses the 2 ticked photos"));
}

// Calls the choosing function directly with a hand-made list, so neither a controller nor a panel
// is started here.
TEST_F(BoothPanelTest, ThePhotosOfAStripByTickedAndNewest)
{
    QList<PhotoPtr> photos; // newest first, as the library holds them
    for (const char *name : {"h", "g", "f", "e", "d", "c", "b", "a"})
        photos.append(std::make_shared<Photo>(Photo{.path = QString::fromLatin1(name)}));
    // Joins the one-letter paths into one word, so a single comparison checks which photos were
    // chosen, how many and in what order.
    const auto names = [](const QList<PhotoPtr> &chosen) {
        QString text;
        for (const PhotoPtr &photo : chosen)
            text += photo->path;
        return text;
    };
    // The letters run by age, "a" being the oldest. Without ticks the cut drops the oldest photos:
    // 4 of 8 gives e to h. With ticks it drops the newest: a, c, e, g, h in 3 cells gives a, c, e.
    // The order in which the paths stand in the ticked list plays no part.
    const struct {
        QStringList checked;
        int cells;
        const char *expected;
    } cases[] = {
        {{}, 4, "efgh"},                       // the newest four, oldest first
        {{}, 12, "abcdefgh"},                  // fewer photos than cells
        {{"b", "g"}, 4, "bg"},                 // the ticked ones, in library order reversed
        {{"a", "c", "e", "g", "h"}, 3, "ace"}, // more ticked than cells: the earliest
    };
    for (const auto &[checked, cells, expected] : cases)
        EXPECT_EQ(names(ui::StripSection::stripPhotos(photos, checked, cells)), QString::fromLatin1(expected))
            << checked.join(',').toStdString() << " in " << cells;
    // An empty library gives an empty list, even though four cells were asked for.
    EXPECT_TRUE(ui::StripSection::stripPhotos({}, {}, 4).isEmpty());
}

TEST_F(BoothPanelTest, AStyleFollowsTheLayoutAPickedPngStaysAndNoneMakesAPlainWhiteStrip)
{
    start();
    for (int i = 0; i < 4; ++i)
        addPhoto(QStringLiteral("p%1.jpg").arg(i), QColor(200, 100, 50));
    open();
    // A reference to the choices the panel itself works on, not a snapshot; the waits below rely
    // on seeing its changes through it.
    const BoothPanelChoices &choices = boothPanelChoices();

    tile(QStringLiteral("booth-strip-frames"), QStringLiteral("frame-film_black"));
    // The overlay path is set only some time after the click, so the test waits for it before
    // looking at the file name.
    ASSERT_TRUE(processEventsUntil([&] { return choices.stripFramePath.has_value(); }));
    // The name is the style's id, a dash and a layout. The panel still stands on the double strip
    // here, yet the overlay is the one for a single 2x6 strip with four photos.
    EXPECT_EQ(QFileInfo(*choices.stripFramePath).fileName(), QStringLiteral("film_black-strip2x6x4.png"));
    EXPECT_EQ(prefs_.text(kStripStyleKey), QStringLiteral("film_black"));
    EXPECT_EQ(find<ui::FrameChooser>(QStringLiteral("booth-strip-frames"))->chosenKey(),
              QStringLiteral("frame-film_black"));
    const QImage styled(makeStrip());
    ASSERT_FALSE(styled.isNull());
    // The pixel lies four in from the top left corner, at the edge of the sheet. The plain strip
    // at the end of this test must be white at the same place.
    EXPECT_FALSE(near(QColor(styled.pixel(4, 4)), Qt::white)) << "the style's dark paper";

    chooseLayout(StripLayout::single4x6);
    // The path is already set from the first layout, so waiting for any value would end at once;
    // the wait has to be for the new file name.
    ASSERT_TRUE(processEventsUntil(
        [&] { return QFileInfo(*choices.stripFramePath).fileName() == QStringLiteral("film_black-single4x6.png"); }));
    EXPECT_TRUE(QFileInfo::exists(*choices.stripFramePath));

    // A picked PNG is the frame as it is, whatever the layout.
    QImage png(60, 90, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    const QString picked = temp_.filePath(QStringLiteral("mine.png"));
    ASSERT_TRUE(png.save(picked));
    tile(QStringLiteral("booth-strip-frames"), QStringLiteral("frame-custom"));
    auto *chooser = qobject_cast<QFileDialog *>(dialogNamed(QStringLiteral("file-chooser")));
    ASSERT_NE(chooser, nullptr);
    chooser->selectFile(picked);
    // QFileDialog makes accept() protected while QDialog has it public, hence the cast. The call
    // is virtual, so the file dialog's own version still runs and reports the selected file.
    static_cast<QDialog *>(chooser)->accept();
    ASSERT_TRUE(processEventsUntil([&] { return choices.stripFramePath == picked; }));
    // A picked PNG and a style exclude each other: the path is the picked file, the style is
    // empty, and the stored style key is gone too.
    EXPECT_FALSE(choices.stripStyle.has_value());
    EXPECT_FALSE(prefs_.contains(kStripStyleKey)) << "a picked PNG is not remembered";
    EXPECT_EQ(find<ui::FrameChooser>(QStringLiteral("booth-strip-frames"))->chosenKey(),
              QStringLiteral("frame-custom"));
    chooseLayout(StripLayout::strip2x6x3);
    // Gives a wrongly started overlay change the chance to run before the path is checked; here
    // the proof is that nothing happens, so there is no state to wait for.
    drainEvents();
    EXPECT_EQ(choices.stripFramePath, picked);

    // Picking the PNG has already removed this key. It is put back by hand so that the check below
    // shows "None" removing it, instead of finding it missing anyway.
    prefs_.setText(kStripStyleKey, QStringLiteral("film_black"));
    tile(QStringLiteral("booth-strip-frames"), QStringLiteral("frame-none"));
    ASSERT_TRUE(processEventsUntil([&] { return !choices.stripFramePath.has_value(); }));
    EXPECT_FALSE(prefs_.contains(kStripStyleKey));
    chooseLayout(StripLayout::double2x6x4);
    const QImage plain(makeStrip());
    ASSERT_FALSE(plain.isNull());
    // Two opposite corners, so an overlay covering either end of the sheet would be noticed.
    for (const QPoint corner : {QPoint(4, 4), QPoint(plain.width() - 5, plain.height() - 5)})
        EXPECT_TRUE(near(QColor(plain.pixel(corner)), Qt::white)) << "white paper, no overlay";
}

TEST_F(BoothPanelTest, TheFrameSwitchNeedsAFileAndCopiesStayAtLeastOne)
{
    start();
    open();
    auto *frame = find<QAbstractButton>(QStringLiteral("booth-frame"));
    ASSERT_NE(frame, nullptr);
    // With no frame file there is nothing to switch on, so the switch is both off and greyed until
    // an import succeeds.
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(frame->isChecked());
    EXPECT_EQ(find<ui::FrameChooser>(QStringLiteral("booth-photo-frames"))->chosenKey(), QStringLiteral("frame-none"));

    auto *fewer = find<QAbstractButton>(QStringLiteral("booth-copies-fewer"));
    auto *copies = find<QLabel>(QStringLiteral("booth-copies"));
    // One is the lower limit. The count goes from 1 to 2 and back, and the "fewer" button must
    // follow it: greyed, usable, greyed again. The panel is kept from going below one by the
    // disabled button.
    EXPECT_EQ(controller_->printing().copies(), 1);
    EXPECT_FALSE(fewer->isEnabled());
    EXPECT_EQ(fewer->toolTip(), QStringLiteral("Fewer copies"));
    click(QStringLiteral("booth-copies-more"));
    EXPECT_EQ(copies->text(), QStringLiteral("2×"));
    EXPECT_TRUE(fewer->isEnabled());
    click(QStringLiteral("booth-copies-fewer"));
    EXPECT_EQ(controller_->printing().copies(), 1);
    EXPECT_FALSE(fewer->isEnabled());
    // No photo has been added or selected, so the button stays clickable but answers with a
    // message.
    click(QStringLiteral("booth-print-selected"));
    EXPECT_EQ(toast(), QStringLiteral("Select a photo first"));

    // A style's overlay becomes the export frame, switched on; "None" clears it again.
    tile(QStringLiteral("booth-photo-frames"), QStringLiteral("frame-wedding"));
    // The export service takes the overlay in after the click returns. Only once its path is set,
    // and the panel has handled the pending events, do the switch and the chosen tile show the new
    // state.
    ASSERT_TRUE(processEventsUntil([&] { return controller_->exports().framePath().has_value(); }));
    drainEvents();
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(frame->isChecked());
    EXPECT_EQ(prefs_.text(kPhotoStyleKey), QStringLiteral("wedding"));
    EXPECT_EQ(find<ui::FrameChooser>(QStringLiteral("booth-photo-frames"))->chosenKey(),
              QStringLiteral("frame-wedding"));
    EXPECT_TRUE(processEventsUntil([&] { return find<QLabel>(QStringLiteral("booth-frame-preview"))->isVisible(); }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("booth-frame-preview"))->height(), 120);
    // The import switched the frame on by itself, so one click must turn it off.
    click(QStringLiteral("booth-frame"));
    EXPECT_FALSE(controller_->exports().frameOn());

    tile(QStringLiteral("booth-photo-frames"), QStringLiteral("frame-none"));
    // Clearing is waited for in the same way as the import. The switch goes back to disabled and
    // the stored style is forgotten, which also leaves no frame path for the refusal test below.
    ASSERT_TRUE(processEventsUntil([&] { return !controller_->exports().framePath().has_value(); }));
    drainEvents();
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(prefs_.contains(kPhotoStyleKey));

    // A PNG without a transparent area is refused with the export service's own words.
    QImage opaque(40, 40, QImage::Format_RGB32);
    opaque.fill(Qt::red);
    const QString picked = temp_.filePath(QStringLiteral("opaque.png"));
    ASSERT_TRUE(opaque.save(picked));
    tile(QStringLiteral("booth-photo-frames"), QStringLiteral("frame-custom"));
    auto *chooser = qobject_cast<QFileDialog *>(dialogNamed(QStringLiteral("file-chooser")));
    ASSERT_NE(chooser, nullptr);
    chooser->selectFile(picked);
    static_cast<QDialog *>(chooser)->accept();
    EXPECT_TRUE(processEventsUntil(
        [&] { return toast() == QStringLiteral("Choose a PNG with a transparent area for the photo"); }));
    // The path was empty before the pick, so a refused file must leave it empty, not merely show
    // the message.
    EXPECT_FALSE(controller_->exports().framePath().has_value());
}

TEST_F(BoothPanelTest, AFinishedLinkedSessionShowsItsCardAndARecentRowOpensItsFolder)
{
    // The sessions have to be stored before start(), because the controller takes them up while it
    // initialises.
    const auto [done, older] = storeFinishedSessions(QStringLiteral("https://drive.google.com/drive/folders/f1"));
    start();
    open();

    auto *card = find(QStringLiteral("booth-session-card"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    // The time is finish minus start: 09:07:00 to 09:19:30 is 12:30. The 7 is the stored shot
    // count; no photo files are written for this session.
    EXPECT_EQ(find<QLabel>(QStringLiteral("booth-session-line"))->text(),
              QStringLiteral("7 photos · 12:30 · finished"));
    auto *link = find<ui::DriveLinkCard>(QStringLiteral("drive-link-card"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->link(), QStringLiteral("https://drive.google.com/drive/folders/f1"));
    EXPECT_EQ(link->findChild<QLabel *>(QStringLiteral("folder-caption"))->text(),
              QStringLiteral("Scan to get your photos"));
    for (QAbstractButton *button : window_->findChildren<QAbstractButton *>())
        EXPECT_NE(button->text(), QStringLiteral("Share"));
    EXPECT_FALSE(find(QStringLiteral("booth-finish"))->isVisible());
    EXPECT_TRUE(find(QStringLiteral("booth-customer"))->isVisible());
    // signInToDrive() is not called in this test, so the hint shows although the stored session
    // already has a link.
    EXPECT_TRUE(find(QStringLiteral("booth-sign-in-hint"))->isVisible()) << "no Drive account";

    // The recent list holds the other session only; its QR opens in a dialog of its own.
    const QList<QAbstractButton *> rows = window_->findChildren<QAbstractButton *>(QStringLiteral("booth-recent"));
    ASSERT_EQ(rows.size(), 1);
    // The QR button sits inside the row, which is a button itself. Clicking the inner one must
    // open the dialog, while a click on the row, further down, opens the folder.
    QTest::mouseClick(rows.first()->findChild<QAbstractButton *>(QStringLiteral("booth-recent-qr")), Qt::LeftButton);
    QDialog *qr = dialogNamed(QStringLiteral("booth-recent-qr-dialog"));
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->windowTitle(), QStringLiteral("2024-05-02 18.30 – Bao"));
    EXPECT_EQ(qr->findChild<ui::DriveLinkCard *>()->link(),
              QStringLiteral("https://drive.google.com/drive/folders/f2"));
    // Closed before the row is clicked, so that the dialog is not left over the panel.
    qr->close();

    QTest::mouseClick(rows.first(), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return controller_->library().root() == older; }));
    drainEvents();
    EXPECT_FALSE(card->isVisible()) << "opening a folder does not resume its session";
    EXPECT_EQ(find<ui::DriveLinkCard>(QStringLiteral("drive-link-card")), nullptr);
    EXPECT_EQ(controller_->booth().current(), nullptr);
}

TEST_F(BoothPanelTest, StartingRunsTheClockAndAFinishWithoutALinkSaysWhy)
{
    start();
    open();
    auto *name = find<QLineEdit>(QStringLiteral("booth-customer"));
    // The field gets the focus first and Return is sent to it, so the test starts the session from
    // the keyboard without any button.
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("  Chi  "));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(processEventsUntil([&] { return controller_->booth().active(); }));
    drainEvents();
    const BoothSessionPtr session = controller_->booth().current();
    // The blanks around the typed name are gone. Only the ending is compared, since the part
    // before the dash is not typed in the test.
    EXPECT_TRUE(session->name.endsWith(QStringLiteral(" – Chi"))) << session->name.toStdString();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(toast(), QStringLiteral("New session: ") + session->name);
    EXPECT_TRUE(find(QStringLiteral("booth-finish"))->isVisible());
    EXPECT_FALSE(find(QStringLiteral("booth-customer"))->isVisible());

    // The clock runs once a second, minutes unwrapped; the refresh leaves a field being typed in
    // alone.
    auto *line = find<QLabel>(QStringLiteral("booth-session-line"));
    EXPECT_EQ(line->text(), QStringLiteral("0 photos · 00:00"));
    auto *caption = find<QLineEdit>(QStringLiteral("booth-caption"));
    caption->setFocus();
    QTest::keyClicks(caption, QStringLiteral("Happy"));
    // The fixture's clock moves only when told to, so the time is exact: 65 seconds on from 00:00
    // reads 01:05.
    clock_.advance(65s);
    drainEvents();
    EXPECT_EQ(line->text(), QStringLiteral("0 photos · 01:05"));
    EXPECT_EQ(caption->text(), QStringLiteral("Happy"));
    EXPECT_EQ(window_->focusWidget(), caption);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("booth-finish"))->text(), QStringLiteral("Finish && show QR"))
        << "the ampersand is shown, not taken as a shortcut";

    click(QStringLiteral("booth-finish"));
    ASSERT_TRUE(processEventsUntil([&] { return !controller_->booth().active(); }));
    drainEvents();
    EXPECT_EQ(toast(), QStringLiteral("Session finished. Sign in to Google Drive to give customers a QR code."));
    // Replaced toasts may still exist as hidden children of the window, so the visible ones are
    // counted, each adding one, instead of the labels found.
    int shown = 0;
    for (QLabel *toast : window_->findChildren<QLabel *>(QStringLiteral("toast")))
        shown += toast->isVisible();
    EXPECT_EQ(shown, 1) << "the new toast replaced the old";
    EXPECT_EQ(line->text(), QStringLiteral("0 photos · 01:05 · finished"));
    EXPECT_EQ(find<ui::DriveLinkCard>(QStringLiteral("drive-link-card")), nullptr);
    // Five more seconds would make a running clock read 01:10; the line must stay at the 01:05 of
    // the finish.
    clock_.advance(5s);
    drainEvents();
    EXPECT_EQ(line->text(), QStringLiteral("0 photos · 01:05 · finished")) << "a finished session's clock stands";
}

TEST_F(BoothPanelTest, TheCustomerScreenShowsItsAddressWhileItRuns)
{
    start();
    open();
    auto *screen = find<QAbstractButton>(QStringLiteral("booth-screen"));
    EXPECT_FALSE(screen->isChecked());
    EXPECT_FALSE(find(QStringLiteral("booth-screen-url"))->isVisible());
    click(QStringLiteral("booth-screen"));
    // The address exists only once the server is listening, so the test waits for it before it
    // reads the panel.
    ASSERT_TRUE(processEventsUntil([&] { return controller_->boothScreen().url().has_value(); }));
    drainEvents();
    EXPECT_TRUE(screen->isChecked());
    auto *url = find<ui::SelectableText>(QStringLiteral("booth-screen-url"));
    EXPECT_TRUE(url->isVisible());
    EXPECT_EQ(url->text(), *controller_->boothScreen().url());
    // Only the beginning is compared, because the fixture asks for port 0 and the system then
    // picks a free port for each run.
    EXPECT_TRUE(url->text().startsWith(QStringLiteral("http://127.0.0.1:")));

    // Changed while the screen is running, so the choice must reach the service without a restart.
    click(QStringLiteral("booth-screen-shows-live"));
    EXPECT_EQ(controller_->boothScreen().shows(), BoothScreenShows::live);
    click(QStringLiteral("booth-screen-copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), url->text());
    EXPECT_EQ(toast(), QStringLiteral("Address copied"));

    // The same switch turns the screen off. Stopping is waited for too, and the address line must
    // go with it.
    click(QStringLiteral("booth-screen"));
    ASSERT_TRUE(processEventsUntil([&] { return !controller_->boothScreen().running(); }));
    drainEvents();
    EXPECT_FALSE(screen->isChecked());
    EXPECT_FALSE(find(QStringLiteral("booth-screen-url"))->isVisible());
}

TEST_F(BoothPanelTest, TheStoredStylesComeBackOnceAtTheFirstOpening)
{
    // Both keys are written before the first open(); the fixture's constructor has reset the
    // shared choices, so this opening counts as the first. The strip style is a real one, the
    // photo style an unknown id, which must be passed over and leave no choice.
    prefs_.setText(kStripStyleKey, QStringLiteral("tet"));
    prefs_.setText(kPhotoStyleKey, QStringLiteral("no-such-style"));
    start();
    open();
    const BoothPanelChoices &choices = boothPanelChoices();
    ASSERT_TRUE(processEventsUntil([&] { return choices.stripFramePath.has_value(); }));
    EXPECT_EQ(choices.stripStyle->id, QStringLiteral("tet"));
    EXPECT_EQ(QFileInfo(*choices.stripFramePath).fileName(), QStringLiteral("tet-strip2x6x4.png"));
    EXPECT_FALSE(choices.photoStyle.has_value());
    EXPECT_FALSE(controller_->exports().framePath().has_value()) << "no import on restore";
    EXPECT_TRUE(processEventsUntil(
        [&] { return find<ui::FrameChooser>(QStringLiteral("booth-strip-frames"))->chosenKey() == "frame-tet"; }));

    // A later opening does not read them again.
    prefs_.setText(kStripStyleKey, QStringLiteral("wedding"));
    // open() throws the old panel away and builds a new one, but the choices outlive it. If the
    // preferences were read again, the style would now be "wedding" instead of "tet".
    open();
    drainEvents();
    EXPECT_EQ(choices.stripStyle->id, QStringLiteral("tet"));
}

} // namespace
} // namespace lumivare::testing
