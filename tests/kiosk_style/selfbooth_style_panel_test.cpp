/*
 * Clicks and drags through the selfbooth style panel and, step by step, compares what its widgets
 * show with what the settings objects hold and what has been stored. A test usually writes its
 * starting settings first and then calls makePanel(), so the panel is built from them; changes
 * made behind a living panel are followed by drainEvents() before its widgets are read. Widgets
 * are found by object names made of a fixed prefix and a look, member or option id. The kiosk_,
 * tether_, presets_ and prefs_ objects are shared by the rows of a table, so a row has to write
 * the settings it depends on.
 */
#include "style_panel_rig.h"

#include "kiosk/style/drop_down_button.h"
#include "kiosk/style/segmented_choice.h"
#include "kiosk/style/style_level.h"
#include "kiosk/style/style_pick.h"
#include "kiosk/style/toggle_switch.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/flow_layout.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

const QString kClean = QStringLiteral("natural-clean");
const QString kAiry = QStringLiteral("bright-airy");
const QString kWarm = QStringLiteral("film-warm");
// No look has this id. It shows how the panel treats a stored id that it cannot resolve.
const QString kGone = QStringLiteral("no-such-look");

class SelfboothStylePanelTest : public StylePanelRig {
protected:
    StylePick *chip(const QString &id) const { return find<StylePick>(QStringLiteral("style-offer-") + id); }
    // The order is that in which findChildren walks the panel, not that of the stored list: with
    // airy stored before clean, the result is still clean, then airy.
    QStringList chipsOn() const
    {
        QStringList on;
        // The prefix is cut by length without being compared, so each StylePick in the panel has
        // to be named with it. "style-offer-film-warm" gives "film-warm".
        for (const StylePick *pick : panel_->findChildren<StylePick *>())
            if (pick->isOn())
                on << pick->objectName().mid(QStringLiteral("style-offer-").size());
        return on;
    }
    // Object names are compared instead of texts, so the result is the same in every language.
    QStringList dropDownItems() const
    {
        QStringList names;
        for (const QAction *action : find<DropDownButton>(QStringLiteral("style-default"))->items())
            names << action->objectName();
        return names;
    }
    QString percentOf(const QString &member) const
    {
        // The percent label has the same name in each level, so it is looked up inside this
        // member's level and not from the panel.
        auto *level = find<StyleLevel>(QStringLiteral("style-beauty-") + member);
        return level->findChild<QLabel *>(QStringLiteral("style-level-percent"))->text();
    }
    // The point of the slider's groove that stands for the step.
    static QPoint pointOf(QSlider *slider, int step)
    {
        // Describes the slider to its style as if the handle stood at the step, and asks where the
        // handle would be drawn. The slider itself does not move.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        // The style sheet's rules for the groove and the handle are those of a horizontal slider.
        if (slider->orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        option.subControls = QStyle::SC_All;
        // The style places the handle by the step's share of the range, so both ends are needed
        // along with the position.
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = step;
        option.sliderValue = step;
        const QRect handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        // Going from the centre for one step to the centre for the next moves a handle grabbed at
        // its centre by that same distance.
        return handle.center();
    }
};

// One tap as a row: the settings before it, the chips they should light, the chip tapped and the
// settings after it. An empty id means the original look, both as the start and as the head of a
// list.
struct ChipCase {
    const char *name;
    QStringList lookIds;
    QString start;
    QStringList shownOn;
    QString tapped;
    // Has to begin with the empty id, because the test drops the first entry before it compares
    // the rest with the chips.
    QStringList storedIds;
    QString storedStart;
};

TEST_F(SelfboothStylePanelTest, ATapTurnsOneLookOnOrOffAndKeepsTheStartWhileItIsOffered)
{
    // In the first row the list is the original, clean and an unknown id. Tapping clean takes
    // clean off and drops the unknown id in the same write, which leaves just the original. In the
    // fifth row the start is clean, which is not offered, so turning warm on also stores an empty
    // start.
    const ChipCase cases[] = {
        {"unknown ids are not shown and go at the first tap", {"", kClean, kGone}, "", {kClean}, kClean, {""}, ""},
        {"the start stays while another look goes",
         {"", kClean, kAiry},
         kClean,
         {kClean, kAiry},
         kAiry,
         {"", kClean},
         kClean},
        {"a look turned on goes after those offered",
         {"", kAiry, kClean},
         kClean,
         {kClean, kAiry},
         kWarm,
         {"", kAiry, kClean, kWarm},
         kClean},
        {"taking off the starting look starts with the original",
         {"", kClean, kAiry},
         kClean,
         {kClean, kAiry},
         kClean,
         {"", kAiry},
         ""},
        {"a start that is not offered is written back empty",
         {"", kAiry},
         kClean,
         {kAiry},
         kWarm,
         {"", kAiry, kWarm},
         ""},
        {"the stored list gets its leading original", {kAiry}, "", {kAiry}, kWarm, {"", kAiry, kWarm}, ""},
    };
    for (const ChipCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are written for each row, since the tap of the row before has changed them.
        kiosk_.update({.lookIds = c.lookIds, .defaultLookId = c.start});
        makePanel();
        EXPECT_EQ(chipsOn(), c.shownOn);
        // Searched as a plain QObject, so a child of any type with this name would be found.
        EXPECT_EQ(panel_->findChild<QObject *>(QStringLiteral("style-offer-") + kGone), nullptr);

        click(chip(c.tapped));
        EXPECT_EQ(kiosk_.lookIds(), c.storedIds);
        EXPECT_EQ(kiosk_.defaultLookId(), c.storedStart);
        // The stored JSON is read as well as the settings object, so a tap that changes memory
        // alone fails here.
        const QJsonObject stored = storedKiosk();
        EXPECT_EQ(stored.value("lookIds").toVariant().toStringList(), c.storedIds);
        EXPECT_EQ(stored.value("defaultLookId").toString(), c.storedStart);
        // What the panel shows is what was stored.
        QStringList offered = c.storedIds.mid(1);
        // Both lists are sorted because chips keep their own order while the stored list has new
        // looks at its end. In the third row airy, clean, warm are stored, but the clean chip
        // comes before the airy one.
        std::sort(offered.begin(), offered.end());
        QStringList on = chipsOn();
        std::sort(on.begin(), on.end());
        EXPECT_EQ(on, offered);
    }
}

TEST_F(SelfboothStylePanelTest, TheStartingLookIsChosenAmongTheOfferedOnes)
{
    makePanel();
    EXPECT_TRUE(find<QLabel>(QStringLiteral("style-no-filter"))->isVisible());
    EXPECT_EQ(dropDownItems(), QStringList{"style-default-original"});

    // The unknown id is both offered and chosen as the start. It gets no item, and the button
    // falls back to the original. The items follow the stored order, airy before clean, unlike the
    // chips.
    kiosk_.update({.lookIds = QStringList{"", kAiry, kGone, kClean}, .defaultLookId = kGone});
    drainEvents();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("style-no-filter"))->isVisible());
    EXPECT_EQ(dropDownItems(),
              (QStringList{"style-default-original", "style-default-" + kAiry, "style-default-" + kClean}));
    // The pointer is kept over the next change, so the later text check also shows that the button
    // is updated and not replaced.
    auto *start = find<DropDownButton>(QStringLiteral("style-default"));
    EXPECT_EQ(start->text(), "Original");

    find<QAction>("style-default-" + kClean)->trigger();
    drainEvents();
    EXPECT_EQ(kiosk_.defaultLookId(), kClean);
    EXPECT_EQ(storedKiosk().value("defaultLookId").toString(), kClean);
    EXPECT_EQ(start->text(), "Clean");
    find<QAction>("style-default-original")->trigger();
    // Needs no drainEvents(): the setting is written while the action is being triggered. The
    // original is stored as an empty id.
    EXPECT_EQ(kiosk_.defaultLookId(), "");
}

TEST_F(SelfboothStylePanelTest, UserLooksComeFirstAndEveryLabelFollowsTheLanguageInPlace)
{
    makePanel();
    // Kept to be compared by address after the looks and the language change, which tells a
    // relabelled chip from a rebuilt one.
    StylePick *clean = chip(kClean);
    const Preset mine = presets_.create(QStringLiteral("Anna's warm"), Adjustments{});
    drainEvents();
    const QList<StylePick *> chips = panel_->findChild<QWidget *>("style-offers")->findChildren<StylePick *>();
    ASSERT_FALSE(chips.isEmpty());
    // The place is read from the layout, since the order of child objects need not match the order
    // on screen.
    EXPECT_EQ(panel_->findChild<QWidget *>("style-offers")->layout()->itemAt(0)->widget()->objectName(),
              "style-offer-" + mine.id());
    EXPECT_EQ(chip(mine.id())->text(), "Anna's warm");
    click(chip(kAiry));
    click(chip(mine.id()));
    // Looks are stored in the order they were tapped, although the user's own chip stands before
    // the airy one.
    EXPECT_EQ(kiosk_.lookIds(), (QStringList{"", kAiry, mine.id()}));

    l10n::Language::instance().set(l10n::AppLanguage::vi);
    drainEvents();
    EXPECT_EQ(chip(kClean), clean);
    EXPECT_EQ(clean->text(), "Trong trẻo");
    // The name the user gave is data and stays as typed, while the names of the built-in looks are
    // translated.
    EXPECT_EQ(chip(mine.id())->text(), "Anna's warm");
    EXPECT_EQ(find<QAction>("style-default-original")->text(), "Gốc");

    // A look that goes takes its chip and its item along; the stored list keeps it until the next tap.
    presets_.remove(mine.id());
    drainEvents();
    EXPECT_EQ(panel_->findChild<QObject *>("style-offer-" + mine.id()), nullptr);
    EXPECT_EQ(panel_->findChild<QObject *>("style-default-" + mine.id()), nullptr);
    EXPECT_EQ(chip(kClean), clean);
    EXPECT_EQ(kiosk_.lookIds(), (QStringList{"", kAiry, mine.id()}));
    click(chip(kClean));
    // This tap adds clean and drops the removed look in one write, so the list still has three
    // entries.
    EXPECT_EQ(kiosk_.lookIds(), (QStringList{"", kAiry, kClean}));
}

TEST_F(SelfboothStylePanelTest, ChipsWrapOntoAsManyLinesAsTheWidthNeeds)
{
    makePanel(QSize(420, 900));
    auto *area = find<QWidget>(QStringLiteral("style-offers"));
    // Chips on one line share their y, so the number of different values is the number of lines;
    // the check below asks for at least four.
    QSet<int> lines;
    for (const StylePick *pick : area->findChildren<StylePick *>()) {
        EXPECT_GE(pick->x(), 0) << pick->objectName().toStdString();
        // QRect::right() is the last column inside the rectangle, so a chip that just fits ends at
        // width minus one.
        EXPECT_LE(pick->geometry().right(), area->width() - 1) << pick->objectName().toStdString();
        lines.insert(pick->y());
    }
    EXPECT_GT(lines.size(), 3);
    // The chips' lines push what follows down instead of running under it.
    const QWidget *start = find<QWidget>(QStringLiteral("style-default"));
    // The two widgets' own coordinates cannot be compared directly, so both are mapped to the
    // panel first.
    EXPECT_GE(start->mapTo(panel_.get(), QPoint(0, 0)).y(), area->mapTo(panel_.get(), QPoint(0, area->height())).y());
}

TEST_F(SelfboothStylePanelTest, AnOddStoredCountdownShowsFiveAndStaysUntilChosen)
{
    tether_.setCountdown(7);
    makePanel();
    auto *choice = find<SegmentedChoice>(QStringLiteral("style-countdown"));
    EXPECT_EQ(choice->chosen(), 5);
    // An unrelated setting makes the panel take in its settings again. The five it shows must not
    // be written over the stored seven.
    kiosk_.update({.recordVideo = false});
    drainEvents();
    EXPECT_EQ(tether_.countdown(), 7);
    EXPECT_EQ(prefs_.integer("tether.countdown"), 7);

    click(find<QAbstractButton>(QStringLiteral("style-countdown-10")));
    EXPECT_EQ(tether_.countdown(), 10);
    EXPECT_EQ(prefs_.integer("tether.countdown"), 10);
    EXPECT_EQ(choice->chosen(), 10);
    click(find<QAbstractButton>(QStringLiteral("style-countdown-0")));
    EXPECT_EQ(tether_.countdown(), 0);
}

TEST_F(SelfboothStylePanelTest, WithTheRemoteOnTheCountdownIsOff)
{
    tether_.setCountdown(10);
    makePanel();
    auto *choice = find<SegmentedChoice>(QStringLiteral("style-countdown"));
    auto *remote = find<ToggleSwitch>(QStringLiteral("start-remote-shutter"));
    // Finds the label again at each call by the start of its English text, within the row that
    // holds the choice. With no match it returns null, which the callers do not expect.
    const auto countdownLabel = [this] {
        for (QLabel *label : find<QWidget>(QStringLiteral("style-countdown"))->parentWidget()->findChildren<QLabel *>())
            if (label->text().startsWith("Countdown"))
                return label;
        // The cast gives both returns the same type, which a lambda without a declared return type
        // requires.
        return static_cast<QLabel *>(nullptr);
    };
    const StudioColors &colors = StudioTheme::colors(panel_.get());
    EXPECT_EQ(countdownLabel()->text(), "Countdown");
    EXPECT_EQ(countdownLabel()->palette().color(QPalette::WindowText), colors.text);

    click(remote);
    EXPECT_TRUE(kiosk_.remoteShutter());
    EXPECT_TRUE(storedKiosk().value("remoteShutter").toBool());
    EXPECT_EQ(countdownLabel()->text(), "Countdown (off with a remote)");
    EXPECT_EQ(countdownLabel()->palette().color(QPalette::WindowText), colors.textMuted);
    EXPECT_FALSE(choice->isEnabled());
    // The choice is disabled now, so this click must leave the ten in place for when the remote is
    // turned off again.
    click(find<QAbstractButton>(QStringLiteral("style-countdown-3")));
    EXPECT_EQ(tether_.countdown(), 10);

    click(remote);
    EXPECT_FALSE(kiosk_.remoteShutter());
    EXPECT_TRUE(choice->isEnabled());
    EXPECT_EQ(choice->chosen(), 10);
    EXPECT_EQ(countdownLabel()->text(), "Countdown");
    EXPECT_EQ(countdownLabel()->palette().color(QPalette::WindowText), colors.text);
}

TEST_F(SelfboothStylePanelTest, SwitchesWriteTheirOwnSetting)
{
    struct SwitchCase {
        const char *key;
        std::function<bool()> stored;
    };
    // Mirror is kept under the tether's preferences, the other two in the kiosk's JSON. Each
    // reader falls back to a default when nothing is stored: true for recording video, false for
    // the others.
    const SwitchCase cases[] = {
        {"start-remote-shutter", [this] { return storedKiosk().value("remoteShutter").toBool(); }},
        {"style-mirror", [this] { return prefs_.truth("tether.mirror", false); }},
        {"style-record-video", [this] { return storedKiosk().value("recordVideo").toBool(true); }},
    };
    makePanel();
    for (const SwitchCase &c : cases) {
        SCOPED_TRACE(c.key);
        auto *toggle = find<ToggleSwitch>(QString::fromLatin1(c.key));
        // Read and not assumed, since the switches do not all start the same: video recording
        // begins on and ends off, the other two the other way round.
        const bool before = toggle->isChecked();
        click(toggle);
        EXPECT_EQ(toggle->isChecked(), !before);
        EXPECT_EQ(c.stored(), !before);
    }
    EXPECT_TRUE(kiosk_.remoteShutter());
    EXPECT_TRUE(tether_.mirror());
    EXPECT_FALSE(kiosk_.recordVideo());

    // A click on the row's text flips it too.
    QWidget *mirrorRow = find<QWidget>(QStringLiteral("style-mirror"))->parentWidget();
    // The point lies near the row's corner, away from the switch. Mirror was on after the loop, so
    // one flip turns it off.
    QTest::mouseClick(mirrorRow, Qt::LeftButton, {}, QPoint(8, 8));
    drainEvents();
    EXPECT_FALSE(tether_.mirror());
}

TEST_F(SelfboothStylePanelTest, LevelsShowTheStoredAmountOrTheMembersDefault)
{
    struct LevelCase {
        const char *name;
        QMap<QString, double> stored;
        QStringList shown; // skinSmooth, skinWhiten, eyeBrighten, teethWhiten
    };
    // Smoothing is the one member with a default other than zero, so a missing entry shows 60%,
    // while a stored 0.0 shows 0%. The last row also shows that the map is replaced as a whole:
    // the eyes' 35% from the row before is back at 0%.
    const LevelCase cases[] = {
        {"nothing stored", {}, {"60%", "0%", "0%", "0%"}},
        {"others stored", {{"eyeBrighten", 0.35}, {"teethWhiten", 1.0}}, {"60%", "0%", "35%", "100%"}},
        {"smooth stored off", {{"skinSmooth", 0.0}, {"skinWhiten", 0.42}}, {"0%", "42%", "0%", "0%"}},
    };
    for (const LevelCase &c : cases) {
        SCOPED_TRACE(c.name);
        kiosk_.update({.defaultBeauty = c.stored});
        makePanel();
        const QStringList members = {"skinSmooth", "skinWhiten", "eyeBrighten", "teethWhiten"};
        for (int i = 0; i < members.size(); ++i)
            EXPECT_EQ(percentOf(members[i]), c.shown[i]) << members[i].toStdString();
    }
}

TEST_F(SelfboothStylePanelTest, DraggingALevelSavesEveryStepBeforeTheRelease)
{
    // A second member is stored so that the test can see it survive each write of the first.
    kiosk_.update({.defaultBeauty = QMap<QString, double>{{"eyeBrighten", 0.2}}});
    makePanel();
    QSlider *slider = find<StyleLevel>(QStringLiteral("style-beauty-skinSmooth"))->slider();
    // A step is worth 0.05, so the default of 0.6 stands at step 12.
    ASSERT_EQ(slider->value(), 12);
    const auto send = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        // Qt reports no changed button for a move; the button still held is passed separately.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, slider->mapToGlobal(at), button, held, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the checks need no event loop in
        // between.
        QApplication::sendEvent(slider, &event);
    };
    send(QEvent::MouseButtonPress, pointOf(slider, 12), Qt::LeftButton);
    ASSERT_TRUE(slider->isSliderDown());
    for (const auto &[step, amount, percent] : {std::tuple{13, 0.65, "65%"}, {14, 0.7, "70%"}, {15, 0.75, "75%"}}) {
        send(QEvent::MouseMove, pointOf(slider, step), Qt::LeftButton);
        // Read while the button is still down: step 13 has to be stored as 13 × 0.05 = 0.65
        // without waiting for the release.
        const QJsonObject beauty = storedKiosk().value("defaultBeauty").toObject();
        EXPECT_DOUBLE_EQ(beauty.value("skinSmooth").toDouble(), amount) << step;
        EXPECT_DOUBLE_EQ(beauty.value("eyeBrighten").toDouble(), 0.2);
        EXPECT_EQ(beauty.size(), 2);
        EXPECT_EQ(percentOf("skinSmooth"), percent);
        EXPECT_TRUE(slider->isSliderDown());
    }
    send(QEvent::MouseButtonRelease, pointOf(slider, 15), Qt::NoButton);
    EXPECT_DOUBLE_EQ(kiosk_.defaultBeauty().value("skinSmooth"), 0.75);
}

} // namespace
