/*
 * Drives the ID photo panel by clicks on widgets found by their object names, then reads back its
 * labels, the tool's state and the calls the scripted job noted. The choices live in the tool and
 * not in the panel, so a test can set them before a panel exists. Previews start once the delay
 * has run out on the manual clock, so tests that count renders call settle() after each change.
 * Saves write real files, so those tests run the event loop until the tool reports a path or an
 * error.
 */
#include "id_photo_rig.h"

#include "l10n/language.h"
#include "library/library.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/segmented.h"

#include <QLabel>
#include <QPushButton>

namespace lumivare::testing {
namespace {

using namespace std::chrono_literals;
using IdPhotoPanelTest = IdPhotoRig;

// Gives the name of the first selected card that is shown, or an empty string if there is none.
// Cards hidden within the window are passed over, so a selected card out of sight does not count.
QString selectedSpec(const QWidget &window)
{
    for (const auto *card : window.findChildren<ui::IdSpecCard *>())
        if (card->isVisibleTo(&window) && card->selected())
            return card->property("spec").toString();
    return {};
}

TEST_F(IdPhotoPanelTest, ANewPanelStartsOnTheSizeTabWithTheIcaoPassport)
{
    showPanel();
    EXPECT_EQ(find<ui::Segmented>(QStringLiteral("id-tab"))->current(), 0);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("id-category-passport"))->isChecked());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("id-category-visa"))->isChecked());
    EXPECT_EQ(selectedSpec(*window_), QStringLiteral("ICAO passport"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("id-background-0"))->isChecked()); // White
    EXPECT_EQ(find<ui::AdjustSlider>(QStringLiteral("id-angle"))->displayText(), QStringLiteral("0.0°"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("id-copies"))->text(), QStringLiteral("6"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("id-show-all"))->isVisibleTo(window_.get()));
}

TEST_F(IdPhotoPanelTest, CategoriesAndSizesKeepTheChosenSizeAndCopies)
{
    showPanel();
    click(QStringLiteral("id-category-visa"));
    EXPECT_EQ(selectedSpec(*window_), QStringLiteral("Schengen visa"));
    click(QStringLiteral("id-spec-2"));
    // A click on the category already open must keep the size picked in it, here the UK visa, and
    // not fall back to the Schengen visa it opened with.
    click(QStringLiteral("id-category-visa"));
    EXPECT_EQ(tool_->spec().name, QStringLiteral("UK visa"));
    EXPECT_EQ(selectedSpec(*window_), QStringLiteral("UK visa"));

    click(QStringLiteral("id-category-passport"));
    click(QStringLiteral("id-tab-print"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("id-copies"))->text(), QStringLiteral("6"));
    click(QStringLiteral("id-tab-size"));
    // This size brings the count down from 6 to 2. Going back to the first size leaves it at 2: a
    // change of size can lower the count but does not restore the earlier one.
    click(QStringLiteral("id-spec-1")); // US passport
    EXPECT_EQ(find<QLabel>(QStringLiteral("id-copies"))->text(), QStringLiteral("2"));
    click(QStringLiteral("id-spec-0"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("id-copies"))->text(), QStringLiteral("2"));
}

TEST_F(IdPhotoPanelTest, ThePrintLineShowsTheCapacityAndTheCopyButtonsStopAtTheEnds)
{
    showPanel();
    click(QStringLiteral("id-category-id"));
    // The numbers go down from 12 to 9 between rounds. The copies are clicked to both ends each
    // time, so a round does not depend on the count the one before left.
    const struct {
        const char *key;
        int capacity;
        const char *line;
    } cases[] = {
        {"id-spec-2", 12, "Fits up to 12 × Small 1-inch (22 × 32 mm), with cut guides."},
        {"id-spec-1", 9, "Fits up to 9 × 1-inch (25 × 35 mm), with cut guides."},
    };
    for (const auto &c : cases) {
        click(QString::fromLatin1(c.key));
        click(QStringLiteral("id-tab-print"));
        // The line holds a "×", which takes two bytes in UTF-8, so it needs fromUtf8; the plain
        // ASCII key does with fromLatin1.
        EXPECT_EQ(find<QLabel>(QStringLiteral("id-capacity"))->text(), QString::fromUtf8(c.line));
        auto *plus = find<QPushButton>(QStringLiteral("id-copies-plus"));
        auto *minus = find<QPushButton>(QStringLiteral("id-copies-minus"));
        // The loop ends when the button goes grey, so the count it leaves is the limit the panel
        // really keeps.
        while (plus->isEnabled())
            click(QStringLiteral("id-copies-plus"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("id-copies"))->text(), QString::number(c.capacity));
        while (minus->isEnabled())
            click(QStringLiteral("id-copies-minus"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("id-copies"))->text(), QStringLiteral("1"));
        EXPECT_TRUE(plus->isEnabled());
        // The cards for the next round are clicked on the size tab.
        click(QStringLiteral("id-tab-size"));
    }
}

TEST_F(IdPhotoPanelTest, SavingWritesAPhotoOrASheetUnderTheSuggestedName)
{
    // Set before the click, as the scripted dialog answers with whatever path is there when it is
    // asked.
    job_->saveAt = temp_.filePath(QStringLiteral("chosen.jpg"));
    showPanel();
    click(QStringLiteral("id-category-profile"));
    click(QStringLiteral("id-tab-print"));
    auto *save = find<QPushButton>(QStringLiteral("id-save"));
    EXPECT_EQ(save->text(), QStringLiteral("Save print sheet…"));
    click(QStringLiteral("id-save"));
    ASSERT_TRUE(processEventsUntil([&] { return tool_->savedPath().has_value(); }));
    // The suggestion comes from the photo's name and the size, with "_sheet" for more than one
    // copy. The file itself goes to the path the dialog answered, so the two names differ here.
    EXPECT_EQ(job_->suggested.value(0), QStringLiteral("anna_Profile_3_4_cm_sheet.jpg"));
    EXPECT_EQ(job_->renders.back().count, 6);
    auto *status = find<QLabel>(QStringLiteral("id-saved"));
    EXPECT_EQ(status->text(), QStringLiteral("Saved chosen.jpg"));

    // Clicking down from 6 copies to 1 turns the sheet into a single photo. It also clears the
    // saved path, without which the second wait below would end at once on the old one.
    while (find<QPushButton>(QStringLiteral("id-copies-minus"))->isEnabled())
        click(QStringLiteral("id-copies-minus"));
    EXPECT_FALSE(status->isVisibleTo(window_.get())); // any change clears the line
    EXPECT_EQ(save->text(), QStringLiteral("Save ID photo…"));
    click(QStringLiteral("id-save"));
    ASSERT_TRUE(processEventsUntil([&] { return tool_->savedPath().has_value(); }));
    EXPECT_EQ(job_->suggested.value(1), QStringLiteral("anna_Profile_3_4_cm.jpg"));
    EXPECT_EQ(job_->renders.back().count, 1);
}

TEST_F(IdPhotoPanelTest, AFailedSaveShowsItsMessageAndNoEarlierSavedLine)
{
    job_->saveAt = temp_.filePath(QStringLiteral("first.jpg"));
    showPanel();
    click(QStringLiteral("id-save"));
    ASSERT_TRUE(processEventsUntil([&] { return tool_->savedPath().has_value(); }));

    // Set after the first save has finished, so that one succeeds and the next one fails. The line
    // must then show the error alone, with nothing left of "first.jpg".
    job_->failure = QStringLiteral("Could not encode ID photo");
    click(QStringLiteral("id-save"));
    ASSERT_TRUE(processEventsUntil([&] { return tool_->saveError().has_value(); }));
    auto *status = find<QLabel>(QStringLiteral("id-saved"));
    EXPECT_TRUE(status->isVisibleTo(window_.get()));
    EXPECT_EQ(status->text(), QStringLiteral("Could not save: Could not encode ID photo"));
    EXPECT_FALSE(status->text().contains(QStringLiteral("first.jpg")));
}

TEST_F(IdPhotoPanelTest, SliderMovesWithinTheDelayRenderOnceAndTheCountFollowsTheTab)
{
    showPanel();
    // The opening render is taken out of the way first, so the counts below start from 1.
    settle();
    ASSERT_EQ(job_->renders.size(), 1);

    auto *track =
        find<ui::AdjustSlider>(QStringLiteral("id-angle"))->findChild<QWidget *>(QStringLiteral("slider-track"));
    // Three moves 40 ms apart must add one render between them. The order ends in the middle, so
    // the angle compared is that of the last click and not of the furthest one.
    for (const int quarter : {1, 3, 2}) {
        QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() * quarter / 4, track->height() / 2));
        clock_.advance(40ms);
    }
    settle();
    ASSERT_EQ(job_->renders.size(), 2);
    EXPECT_NEAR(job_->renders.back().angle, tool_->angle(), 1e-9);

    // The retouch sliders change the photo's edits, one history step each, and the preview follows.
    click(QStringLiteral("id-tab-beautify"));
    auto *skin =
        find<ui::AdjustSlider>(QStringLiteral("id-retouch-skin"))->findChild<QWidget *>(QStringLiteral("slider-track"));
    QTest::mouseClick(skin, Qt::LeftButton, {}, QPoint(skin->width() / 2, skin->height() / 2));
    settle();
    EXPECT_NEAR(photo_->adjustments.skinSmooth, 0.5, 0.05);
    EXPECT_EQ(controller_->library().historyOf(*photo_).back().label, QStringLiteral("ID beautify"));
    ASSERT_EQ(job_->renders.size(), 3);

    // The tab alone changes what is rendered: the print tab asks for the sheet of 6, and the size
    // tab for a single photo again, though the chosen count stays as it was.
    click(QStringLiteral("id-tab-print"));
    settle();
    ASSERT_EQ(job_->renders.size(), 4);
    EXPECT_EQ(job_->renders.back().count, 6);
    click(QStringLiteral("id-tab-size"));
    settle();
    ASSERT_EQ(job_->renders.size(), 5);
    EXPECT_EQ(job_->renders.back().count, 1);
}

TEST_F(IdPhotoPanelTest, EveryTextIsTranslated)
{
    for (const IdTab tab : kIdTabs) {
        // The tab is set on the tool, so the panels built below open on it without a click.
        tool_->update({.tab = tab});
        openWindow();
        // The listed texts are numbers and measures that read the same in both languages, so they
        // may stay as they are.
        const QStringList left = untranslatedTexts(
            [&] { return std::make_unique<ui::IdPhotoPanel>(*controller_, *tool_, photo_); },
            {QStringLiteral("6"), QStringLiteral("0.0°"), QStringLiteral("0"), QStringLiteral("35 × 45 mm"),
             QStringLiteral("2 × 2 in"), QStringLiteral("40 × 60 mm"), QStringLiteral("33 × 48 mm")},
            QSize(340, 1000));
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
} // namespace lumivare::testing
