// The export panel in its dialog: the quick export of the batch targets, the destination, naming
// and watermark settings, and that every change reaches the preferences.
#include "export_rig.h"

#include "base/preferences.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/segmented.h"
#include "ui/panels/watermark_position_grid.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/switch_row.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// The helpers look widgets up in stack_, so openDialog() comes first; folderText() reads through
// the result without a null check.
class ExportPanelTest : public ExportRig {
protected:
    QPushButton *quick() const { return find<QPushButton>(QStringLiteral("export-quick")); }
    QString folderText() const { return find<QLabel>(QStringLiteral("export-folder"))->text(); }
    bool shown(const QString &key) const
    {
        // Visibility is judged up to the stack, so a widget inside a hidden section counts as not
        // shown. A missing widget gives false as well, so false alone doesn't prove that it
        // exists.
        QWidget *widget = find(key);
        return widget && widget->isVisibleTo(stack_.get());
    }
    void click(const QString &key)
    {
        QWidget *widget = find(key);
        // An assertion in a helper leaves only the helper: the test is marked as failed but runs
        // on after the call.
        ASSERT_TRUE(widget) << key.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
        drainEvents();
    }
    // Types the text into the field over what it held and ends the editing with Return.
    void type(const QString &key, const QString &text)
    {
        auto *field = find<QLineEdit>(key);
        ASSERT_TRUE(field) << key.toStdString();
        // Delete empties the selected text before typing starts, so the old text goes even when
        // the new one is empty. Return then ends the editing, which is when the panel is expected
        // to store the value.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        drainEvents();
    }
};

TEST_F(ExportPanelTest, TheButtonCountsTheBatchTargets)
{
    openDialog();
    // Filled by the second step and read by the later ones through the reference they capture, so
    // the steps can't be reordered.
    QList<PhotoPtr> photos;
    // Each step changes the library from where the one before left it.
    const struct {
        const char *what;
        std::function<void()> change;
        const char *label;
        bool enabled;
    } steps[] = {
        {"nothing ticked or selected", [] {}, "Export 0 photo(s)", false},
        {"the first photo added is selected",
         [&] {
             // addPhoto() asks for no selection, yet the first photo of an empty library becomes
             // the selected one. Three additions therefore give one target.
             for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
                 photos << addPhoto(QString::fromUtf8(name));
         },
         "Export 1 photo(s)", true},
        {"three ticked beside the selection",
         [&] {
             // Ticks take the place of the selection and aren't added to it: the selected a.jpg is
             // ticked too, and the count is 3, not 4. Unticking it in the next step leaves 2,
             // although it is still selected.
             for (const PhotoPtr &photo : photos)
                 library().toggleChecked(photo->path);
         },
         "Export 3 photo(s)", true},
        {"two ticked, the selected one not", [&] { library().toggleChecked(photos[0]->path); }, "Export 2 photo(s)",
         true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        drainEvents();
        EXPECT_EQ(quick()->text(), QString::fromUtf8(step.label));
        EXPECT_EQ(quick()->isEnabled(), step.enabled);
        EXPECT_FALSE(shown(QStringLiteral("export-progress")));
    }
}

TEST_F(ExportPanelTest, WhileThreeExportTheButtonCountsThemAndWaits)
{
    for (const char *name : {"one.jpg", "two.jpg", "three.jpg"})
        library().toggleChecked(addPhoto(QString::fromUtf8(name))->path);
    // Opened before the recorder below connects, because Qt calls the slots of a signal in the
    // order of their connection.
    openDialog();
    struct Seen {
        // Values are copied at each notice, since the widgets will have moved on by the time the
        // export is over.
        int done, total;
        QString label;
        bool enabled, bar;
        int barValue;
    };
    QList<Seen> seen;
    // The panel listens first, so each notice finds it already refreshed.
    QObject::connect(&exports(), &ExportService::changed, stack_.get(), [&] {
        auto *bar = find<QProgressBar>(QStringLiteral("export-progress"));
        seen.append({exports().exportDone(), exports().exportTotal(), quick()->text(), quick()->isEnabled(),
                     bar->isVisibleTo(stack_.get()), bar->value()});
    });

    exportAndWait();

    // One notice in the middle is enough to judge. The label counts finished photos, so while the
    // second of three is being written it reads 1/3, and the bar stands at 1.
    const auto midway =
        std::find_if(seen.begin(), seen.end(), [](const Seen &s) { return s.done == 1 && s.total == 3; });
    ASSERT_NE(midway, seen.end());
    EXPECT_EQ(midway->label, QStringLiteral("Exporting 1/3…"));
    EXPECT_FALSE(midway->enabled);
    EXPECT_TRUE(midway->bar);
    EXPECT_EQ(midway->barValue, 1);
    // The ticks outlive the export, so the button offers the same three again.
    EXPECT_EQ(quick()->text(), QStringLiteral("Export 3 photo(s)"));
    EXPECT_TRUE(quick()->isEnabled());
    EXPECT_FALSE(shown(QStringLiteral("export-progress")));
    EXPECT_FALSE(shown(QStringLiteral("export-error")));
    // Sorted by name, which puts "three" before "two".
    EXPECT_EQ(QDir(exportDir()).entryList(QDir::Files, QDir::Name), (QStringList{"one.jpg", "three.jpg", "two.jpg"}));
}

TEST_F(ExportPanelTest, APhotoThatFailsShowsItsErrorInTheErrorColour)
{
    library().toggleChecked(addPhoto("good.jpg")->path);
    library().toggleChecked(addBrokenPhoto("broken.jpg")->path);
    openDialog();

    exportAndWait();

    ASSERT_TRUE(shown(QStringLiteral("export-error")));
    auto *error = find<QLabel>(QStringLiteral("export-error"));
    // Only the file name in front is compared; the reason after it is left open.
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("broken.jpg: "))) << error->text().toStdString();
    // What the error label paints with, after the style sheets had their say.
    const QImage picture = error->grab().toImage();
    // The smoothed edges of letters blend with the background, so a single pixel of exactly the
    // danger colour is enough. Both loops stop at the first one found.
    bool red = false;
    for (int x = 0; x < picture.width() && !red; ++x)
        for (int y = 0; y < picture.height() && !red; ++y)
            red = picture.pixelColor(x, y) == StudioTheme::colors(error).danger;
    EXPECT_TRUE(red) << "no pixel of the error text in the error colour";
    // The failing photo neither stops the batch nor leaves a file behind.
    EXPECT_EQ(QDir(exportDir()).entryList(QDir::Files), QStringList{"good.jpg"});
}

TEST_F(ExportPanelTest, TheDestinationIsChangedByTheChooserAndGoesBackToTheDefault)
{
    openDialog();
    // With no folder chosen, the label shows the default, the "Export" folder inside the working
    // folder, and there is nothing to go back from.
    EXPECT_EQ(folderText(), exportDir());
    EXPECT_FALSE(shown(QStringLiteral("export-default")));

    // The chooser reads folderAnswer when it is called, so the answer has to be in place before
    // the click.
    folderAnswer = elsewhereDir();
    click(QStringLiteral("export-change"));
    EXPECT_EQ(folderAsked, QStringList{"Export here"});
    EXPECT_EQ(exports().outputFolder(), elsewhereDir());
    EXPECT_EQ(folderText(), elsewhereDir());
    EXPECT_TRUE(shown(QStringLiteral("export-default")));

    // An empty answer stands for a cancelled chooser: it was asked a second time, but the folder
    // and the stored preference stay.
    folderAnswer.reset();
    click(QStringLiteral("export-change"));
    EXPECT_EQ(folderAsked.size(), 2);
    EXPECT_EQ(exports().outputFolder(), elsewhereDir());
    EXPECT_EQ(prefs_.text(QStringLiteral("export.folder")), elsewhereDir());

    click(QStringLiteral("export-default"));
    // Going back clears the choice and removes the key, rather than storing the default path as if
    // it had been chosen.
    EXPECT_EQ(exports().outputFolder(), std::nullopt);
    EXPECT_FALSE(prefs_.contains(QStringLiteral("export.folder")));
    EXPECT_EQ(folderText(), exportDir());
    EXPECT_FALSE(shown(QStringLiteral("export-default")));
}

TEST_F(ExportPanelTest, WithoutAnyFolderTheDestinationSaysSo)
{
    // Set before openDialog(), the first call in this test that asks for the controller.
    openFolder_ = false;
    openDialog();
    EXPECT_EQ(folderText(), QStringLiteral("No folder"));
    EXPECT_EQ(quick()->text(), QStringLiteral("Export 0 photo(s)"));
}

TEST_F(ExportPanelTest, ThePrefixShowsOnlyForSequenceNamesAndNeverStaysEmpty)
{
    openDialog();
    EXPECT_FALSE(shown(QStringLiteral("export-prefix")));
    // The number in the name is the segment's index: 0 keeps original names, 1 numbers them in
    // sequence.
    click(QStringLiteral("export-naming-1"));
    EXPECT_EQ(exports().naming(), NamingMode::sequence);
    EXPECT_EQ(find<Segmented>(QStringLiteral("export-naming"))->current(), 1);
    ASSERT_TRUE(shown(QStringLiteral("export-prefix")));

    // The prefix is stored trimmed, so "  Wedding " becomes "Wedding". Three spaces trim to
    // nothing, which brings back the default "Session" and not the "Wedding" stored just before.
    type(QStringLiteral("export-prefix"), QStringLiteral("  Wedding "));
    EXPECT_EQ(exports().prefix(), QStringLiteral("Wedding"));
    type(QStringLiteral("export-prefix"), QStringLiteral("   "));
    EXPECT_EQ(exports().prefix(), QStringLiteral("Session"));
    // Return keeps the focus in the field: it still shows what was stored.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("export-prefix"))->text(), QStringLiteral("Session"));

    click(QStringLiteral("export-naming-0"));
    EXPECT_EQ(exports().naming(), NamingMode::original);
    EXPECT_FALSE(shown(QStringLiteral("export-prefix")));
}

TEST_F(ExportPanelTest, TypingIsKeptWhenTheLibraryNotifiesMeanwhile)
{
    // Set before the dialog opens, so the prefix field is already showing and can take the focus.
    exports().update({.naming = NamingMode::sequence});
    const PhotoPtr photo = addPhoto("a.jpg");
    openDialog();
    auto *field = find<QLineEdit>(QStringLiteral("export-prefix"));
    field->setFocus();
    // Without Return the "X" is not stored yet. A refresh that wrote the stored prefix into the
    // focused field would turn "SessionX" back into "Session".
    QTest::keyClicks(field, QStringLiteral("X"));
    library().select(photo->path);
    drainEvents();
    EXPECT_EQ(field->text(), QStringLiteral("SessionX"));
}

TEST_F(ExportPanelTest, TheWatermarkDetailsFollowTheSwitchAndKeepTheirValues)
{
    openDialog();
    const QString details = QStringLiteral("export-wm-details");
    EXPECT_FALSE(shown(details));
    click(QStringLiteral("export-watermark"));
    EXPECT_TRUE(exports().watermark().enabled);
    ASSERT_TRUE(shown(details));
    ASSERT_TRUE(shown(QStringLiteral("export-wm-cell-8")));

    // Cells count from 0 at the top left, so 4 is the middle one.
    click(QStringLiteral("export-wm-cell-4"));
    EXPECT_EQ(exports().watermark().position, WatermarkPosition::centre);
    EXPECT_EQ(find<WatermarkPositionGrid>(QStringLiteral("export-wm-position"))->current(), 4);
    type(QStringLiteral("export-wm-text"), QStringLiteral(" Studio A "));
    // Unlike the prefix, the watermark text keeps its outer spaces.
    EXPECT_EQ(exports().watermark().text, QStringLiteral(" Studio A "));

    auto *size = find<AdjustSlider>(QStringLiteral("export-wm-size"));
    auto *opacity = find<AdjustSlider>(QStringLiteral("export-wm-opacity"));
    EXPECT_EQ(opacity->displayText(), QStringLiteral("70%"));
    // Both values are fractions shown as percentages: 0.05 reads 5% and 0.3 reads 30%. Fields that
    // aren't named keep their values, as the text and position checked at the end show. The
    // sliders are read without draining events, so they must follow within the call.
    exports().updateWatermark({.size = 0.05, .opacity = 0.3});
    EXPECT_EQ(size->displayText(), QStringLiteral("5%"));
    EXPECT_EQ(opacity->displayText(), QStringLiteral("30%"));
    // A double click on the label row resets a slider: opacity goes from 0.3 back to 0.7, the 70%
    // seen at first, and size from 0.05 back to 0.22.
    QTest::mouseDClick(opacity->findChild<QWidget *>(QStringLiteral("slider-label-row")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(exports().watermark().opacity, 0.7);
    QTest::mouseDClick(size->findChild<QWidget *>(QStringLiteral("slider-label-row")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(exports().watermark().size, 0.22);

    // Switching off only hides the details; text and position are still there for the next time.
    click(QStringLiteral("export-watermark"));
    EXPECT_FALSE(exports().watermark().enabled);
    EXPECT_FALSE(shown(details));
    EXPECT_EQ(exports().watermark().text, QStringLiteral(" Studio A "));
    EXPECT_EQ(exports().watermark().position, WatermarkPosition::centre);
}

TEST_F(ExportPanelTest, EveryChangeReachesThePreferences)
{
    folderAnswer = elsewhereDir();
    openDialog();
    click(QStringLiteral("export-change"));
    auto *size = find<QComboBox>(QStringLiteral("export-size"));
    ASSERT_EQ(size->count(), 6);
    EXPECT_EQ(size->currentText(), QStringLiteral("Original"));
    // The list starts at its first entry, so two presses of Down reach the third, 3000 px.
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Down);
    QTest::keyClick(size, Qt::Key_Down);
    click(QStringLiteral("export-naming-1"));
    type(QStringLiteral("export-prefix"), QStringLiteral("Gala"));
    click(QStringLiteral("export-watermark"));
    type(QStringLiteral("export-wm-text"), QStringLiteral("© Gala"));
    click(QStringLiteral("export-wm-cell-0"));
    auto *track =
        find<AdjustSlider>(QStringLiteral("export-wm-size"))->findChild<QWidget *>(QStringLiteral("slider-track"));
    // Two pixels from the left end of the track, halfway down. The size is expected to come out as
    // exactly 0.05.
    QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(2, track->height() / 2));
    click(QStringLiteral("export-auto"));

    // A second service shares nothing with the dialog's one but the preferences and the clock, so
    // each value read from it must have been stored. It holds the stored settings only after
    // load() has finished.
    ExportService reread(prefs_, clock_);
    await(reread.load());
    EXPECT_EQ(reread.outputFolder(), elsewhereDir());
    EXPECT_EQ(reread.maxSide(), 3000);
    EXPECT_EQ(reread.naming(), NamingMode::sequence);
    EXPECT_EQ(reread.prefix(), QStringLiteral("Gala"));
    EXPECT_TRUE(reread.watermark().enabled);
    EXPECT_EQ(reread.watermark().text, QStringLiteral("© Gala"));
    EXPECT_EQ(reread.watermark().position, WatermarkPosition::topLeft);
    EXPECT_DOUBLE_EQ(reread.watermark().size, 0.05);
    // Never touched here, so this is the default, unharmed by the other watermark changes.
    EXPECT_DOUBLE_EQ(reread.watermark().opacity, 0.7);
    EXPECT_TRUE(reread.autoExportShots());
    EXPECT_EQ(size->currentText(), QStringLiteral("3000 px"));
}

TEST_F(ExportPanelTest, ALongSideOfAnotherVersionIsShownAsItIs)
{
    // Written before openDialog(), because exports() loads the preferences once, on its first use.
    // The box then has to show this length as stored.
    prefs_.setInteger(QStringLiteral("export.maxSide"), 5000);
    openDialog();
    EXPECT_EQ(find<QComboBox>(QStringLiteral("export-size"))->currentText(), QStringLiteral("5000 px"));
}

} // namespace
