// The colour match tool on the real library and reference store: the two sources, the strength
// section, which card counts as selected, adding and deleting own references (and a failed add),
// and the state kept while the tool stays open.
#include "looks_rig.h"

#include "presets/color_ref_store.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/color_match_panel.h"
#include "ui/panels/panel_frame.h"
#include "ui/panels/ref_card.h"

#include <QLabel>
#include <QTest>

namespace lumivare::testing {
namespace {

using ui::StudioPanel;

// Six different numbers, so two statistics that changed places would show in a comparison.
const LabStats kMeasured{61.5, 18.25, 3.5, 7.75, 12.0, 9.5};

class ColorMatchPanelTest : public LooksRig {
protected:
    // The tool in a panel frame, as the editor shows it; labStats empty: the controller's own.
    ui::PanelFrame &showTool(ui::ColorMatchPanel::LabStatsOf labStats = {})
    {
        QWidget &window = openWindow(ui::Brightness::light, QSize(ui::PanelFrame::kColumnWidth, 1400));
        frame_ = new ui::PanelFrame(*controller_, clock_);
        // The maker is registered before setState asks for the tool, so the frame has something to
        // build its body from.
        frame_->setBodyMaker(StudioPanel::colorMatch, ui::ColorMatchPanel::maker(picker_, renderer(), labStats));
        frame_->setState(StudioPanel::colorMatch, photo_);
        // The window owns the frame from here on, and frame_ only points to it.
        window.layout()->addWidget(frame_);
        drainEvents();
        return *frame_;
    }

    ui::ColorMatchPanel::LabStatsOf measuring()
    {
        // Gives the fixed statistics at once and ignores the path, so no picture has to be on
        // disk. The lambda captures nothing, so the coroutine does not depend on the lambda object
        // staying alive.
        return [](QString) -> QCoro::Task<LabStats> { co_return kMeasured; };
    }

    void tap(const QString &key)
    {
        // Looked up as a plain widget, since the tests tap cards as well as buttons.
        auto *button = find<QWidget>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }

    ui::RefCard *card(const QString &id) const
    {
        // Null when there is no such widget and also when it is not a card, so a test can check
        // for presence with it.
        return dynamic_cast<ui::RefCard *>(find<QWidget>(QStringLiteral("colormatch-card-") + id));
    }

    // The one on screen: a panel the frame replaced may linger until its deferred deletion.
    QAbstractButton *onScreen(const QString &key) const
    {
        for (QAbstractButton *button : window_->findChildren<QAbstractButton *>(key))
            if (button->isVisible())
                return button;
        return nullptr;
    }

    // False both for a missing widget and for a hidden one: the tests do not depend on how the
    // tool leaves a section out.
    bool shown(const QString &key) const
    {
        const QWidget *widget = find<QWidget>(key);
        return widget && widget->isVisible();
    }

    // Looks through every widget of the window, so a second selected card would show up in the
    // list as well.
    QStringList selectedCards() const
    {
        QStringList ids;
        for (QWidget *widget : window_->findChildren<QWidget *>())
            if (auto *c = dynamic_cast<ui::RefCard *>(widget); c && c->isSelected())
                ids.append(c->id());
        return ids;
    }

    QString lastLabel() const
    {
        const auto &history = controller_->library().historyOf(*photo_);
        return history.isEmpty() ? QString() : history.last().label;
    }

    // Edits the photo past the panel. The label "Test" is not one the panel writes, so lastLabel()
    // tells the two apart and a following edit by the panel gets an entry of its own.
    void store(const Adjustments &adjustments)
    {
        controller_->library().setAdjustments(*photo_, adjustments, QStringLiteral("Test"));
        drainEvents();
    }

    static const ColorRef &firstHot() { return ColorRef::builtIn().front(); }

    AnsweringPicker picker_;
    ui::PanelFrame *frame_ = nullptr;
};

TEST_F(ColorMatchPanelTest, AnEmptyOwnListShowsTheHintAndNoStrengthSection)
{
    // The tool opens on the built-in references with the hot category, so the first hot card is
    // there without a tap.
    showTool();
    EXPECT_TRUE(shown(QStringLiteral("colormatch-category-hot")));
    EXPECT_TRUE(card(firstHot().id()) != nullptr);
    EXPECT_FALSE(shown(QStringLiteral("colormatch-empty")));
    EXPECT_FALSE(shown(QStringLiteral("colormatch-strength")));

    // Own references have no categories, and with an empty list the hint takes the place of the
    // grid. Adding must stay possible.
    tap(QStringLiteral("colormatch-source-1"));
    EXPECT_TRUE(shown(QStringLiteral("colormatch-empty")));
    EXPECT_TRUE(shown(QStringLiteral("colormatch-add")));
    EXPECT_FALSE(shown(QStringLiteral("colormatch-grid")));
    EXPECT_FALSE(shown(QStringLiteral("colormatch-category-hot")));
    EXPECT_FALSE(shown(QStringLiteral("colormatch-strength")));
}

TEST_F(ColorMatchPanelTest, AtStrengthZeroNoCardIsSelectedAndATapAppliesTheNeutralStrength)
{
    // Statistics without strength: the section shows because they are stored, but the card does
    // not count as selected because they have no effect.
    store(Adjustments{.matchStats = firstHot().stats().toList(), .matchStrength = 0.0});
    showTool();
    EXPECT_TRUE(shown(QStringLiteral("colormatch-strength"))) << "six statistics are stored";
    EXPECT_TRUE(selectedCards().isEmpty());

    tap(QStringLiteral("colormatch-card-") + firstHot().id());
    // From zero a tap has to raise the strength, or it would change nothing in the photo; it goes
    // to 0.85. The 0.4 further down is above zero and is kept.
    EXPECT_DOUBLE_EQ(photo_->adjustments.matchStrength, 0.85);
    EXPECT_EQ(lastLabel(), QStringLiteral("Color match: ") + firstHot().name());
    EXPECT_EQ(selectedCards(), QStringList{firstHot().id()});

    // Tapped again at another strength: a new entry with the strength kept.
    store(photo_->adjustments.copyWith({.matchStrength = 0.4}));
    const qsizetype entries = controller_->library().historyOf(*photo_).size();
    tap(QStringLiteral("colormatch-card-") + firstHot().id());
    EXPECT_EQ(controller_->library().historyOf(*photo_).size(), entries + 1);
    EXPECT_DOUBLE_EQ(photo_->adjustments.matchStrength, 0.4);
    EXPECT_EQ(photo_->adjustments.matchStats, firstHot().stats().toList());

    // Removing clears the statistics as well as the strength, and with the statistics gone the
    // section goes too.
    tap(QStringLiteral("colormatch-remove"));
    EXPECT_TRUE(photo_->adjustments.matchStats.isEmpty());
    EXPECT_DOUBLE_EQ(photo_->adjustments.matchStrength, 0);
    EXPECT_EQ(lastLabel(), QStringLiteral("Color match off"));
    EXPECT_FALSE(shown(QStringLiteral("colormatch-strength")));
}

TEST_F(ColorMatchPanelTest, StatisticsWithinAMillionthCountAsTheReference)
{
    struct Case {
        const char *name;
        double shift; // added to every statistic
        int count;    // of the statistics stored
        bool selected;
    };
    // The shifts keep clear of 1e-6 itself, where the rounding of the sum would decide the
    // outcome. Five statistics do not match even when each of them is equal.
    const Case cases[] = {
        {"the same", 0, 6, true},
        {"within 1e-6", 0.9e-6, 6, true},
        {"beyond 1e-6", 1.5e-6, 6, false},
        {"five of the six", 0, 5, false},
    };
    showTool();
    for (const Case &c : cases) {
        // A fresh copy in each round, so the shifts do not add up.
        QList<double> stats = firstHot().stats().toList();
        for (double &value : stats)
            value += c.shift;
        store(Adjustments{.matchStats = stats.mid(0, c.count), .matchStrength = 0.6});
        EXPECT_EQ(card(firstHot().id())->isSelected(), c.selected) << c.name;
        // The comparison is also called directly, so a failure shows whether the rule or the card
        // is at fault.
        EXPECT_EQ(ui::ColorMatchPanel::sameStats(stats.mid(0, c.count), firstHot().stats().toList()), c.selected)
            << c.name;
    }
}

TEST_F(ColorMatchPanelTest, AnOwnReferenceIsMeasuredAddedUnderItsFileNameAndDeleted)
{
    // The name has two dots: only the last suffix goes, which leaves "Hoi An dusk.final".
    picker_.file = QDir(folder()).filePath(QStringLiteral("Hoi An dusk.final.jpg"));
    // In Vietnamese the picker's title has to be translated while the name of an own reference
    // must not be.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    showTool(measuring());
    tap(QStringLiteral("colormatch-source-1"));
    tap(QStringLiteral("colormatch-add"));
    // Adding goes on after the tap returns, so the test waits for the store. The size is asserted
    // next, as front() needs an entry.
    processEventsUntil([&] { return !controller_->colorRefs().references().isEmpty(); });
    ASSERT_EQ(controller_->colorRefs().references().size(), 1);
    const ColorRef mine = controller_->colorRefs().references().front();
    EXPECT_EQ(mine.name(), QStringLiteral("Hoi An dusk.final"));
    EXPECT_EQ(mine.stats(), kMeasured);
    EXPECT_EQ(picker_.asked, QStringList{QStringLiteral("file:Hình ảnh:jpg,jpeg,png,tif,tiff,webp")});
    drainEvents();
    ASSERT_NE(card(mine.id()), nullptr);
    EXPECT_EQ(card(mine.id())->name(), QStringLiteral("Hoi An dusk.final")) << "own names stay as typed";
    EXPECT_FALSE(shown(QStringLiteral("colormatch-empty")));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("colormatch-add"))->isEnabled()) << "no longer busy";

    tap(QStringLiteral("colormatch-card-") + mine.id());
    EXPECT_EQ(lastLabel(), QStringLiteral("Color match: Hoi An dusk.final"));
    tap(QStringLiteral("colormatch-delete-") + mine.id());
    EXPECT_TRUE(controller_->colorRefs().references().isEmpty());
    // The photo holds the numbers themselves and no link to the reference, so deleting the
    // reference does not change the picture.
    EXPECT_EQ(photo_->adjustments.matchStats, kMeasured.toList()) << "the photo keeps the statistics it uses";
    EXPECT_TRUE(shown(QStringLiteral("colormatch-empty")));
    // The language is shared by the whole process, so it goes back to English for the tests that
    // compare English texts.
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

TEST_F(ColorMatchPanelTest, AFailedAddSaysSoAndIsNoLongerBusy)
{
    picker_.file = QDir(folder()).filePath(QStringLiteral("missing.jpg"));
    showTool(); // the controller's own statistics: no engine runs here
    tap(QStringLiteral("colormatch-source-1"));
    tap(QStringLiteral("colormatch-add"));
    // The failure comes back later as well. The toast is the sign that the attempt is over, and
    // only then is the button checked.
    processEventsUntil([&] { return !toast().isEmpty(); });
    EXPECT_EQ(toast(), QStringLiteral("Could not add the reference: Engine not started"));
    EXPECT_TRUE(controller_->colorRefs().references().isEmpty());
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("colormatch-add"))->isEnabled());

    // A cancelled choice does nothing at all.
    picker_.file.reset();
    tap(QStringLiteral("colormatch-add"));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("colormatch-add"))->isEnabled());
}

TEST_F(ColorMatchPanelTest, TheChoiceOfReferencesLastsWhileTheToolStaysOpen)
{
    // Two photos are needed to tell a change of photo from a change of tool.
    const PhotoPtr other = addPhoto(QStringLiteral("other.jpg"));
    ui::PanelFrame &frame = showTool();
    tap(QStringLiteral("colormatch-category-sea"));
    EXPECT_TRUE(onScreen(QStringLiteral("colormatch-category-sea"))->isChecked());
    // The tool stays the same and only the photo changes, so the chosen category has to last. The
    // old body may still exist beside the new one, hence onScreen().
    frame.setState(StudioPanel::colorMatch, other);
    drainEvents();
    EXPECT_TRUE(onScreen(QStringLiteral("colormatch-category-sea"))->isChecked()) << "another photo";
    EXPECT_FALSE(onScreen(QStringLiteral("colormatch-category-hot"))->isChecked());

    // Leaving for another tool ends the kept state, even with no events run in between, and coming
    // back starts at hot again.
    frame.setState(StudioPanel::adjust, other);
    frame.setState(StudioPanel::colorMatch, other);
    drainEvents();
    EXPECT_TRUE(onScreen(QStringLiteral("colormatch-category-hot"))->isChecked()) << "opened anew";
}

TEST_F(ColorMatchPanelTest, EveryTextIsTranslated)
{
    // Stored statistics bring up the strength section, so its texts are checked too.
    store(Adjustments{.matchStats = firstHot().stats().toList(), .matchStrength = 0.5});
    // Once for each source, since they show different texts.
    for (const bool mine : {false, true}) {
        const QStringList left = untranslatedTexts(
            [&] {
                auto state = std::make_unique<ui::ColorMatchState>(renderer());
                state->mine = mine;
                // The panel takes the state by reference, so the state has to live as long as the
                // panel does.
                auto *panel = new ui::ColorMatchPanel(*controller_, photo_, *state, picker_);
                auto holder = std::make_unique<QWidget>();
                auto *column = new QVBoxLayout(holder.get());
                column->addWidget(panel);
                // The holder becomes the owner of the state, and the release that follows keeps
                // the smart pointer from deleting it as well. Both then go together with the
                // widget that is returned.
                state->setParent(holder.get());
                state.release();
                return holder;
            },
            {}, QSize(340, 1400));
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
} // namespace lumivare::testing
