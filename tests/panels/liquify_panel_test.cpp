// The liquify panel on the real controller over a temporary folder: the tool grid, the sliders
// and the switch drive the session; "Done" writes the session's grid through the controller only
// when it was touched, "Cancel" leaves the stored one, and a save that fails keeps the session.
#include "panels_rig.h"

#include "engine/render/editor_engine.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/liquify_controller.h"
#include "ui/panels/liquify_panel.h"
#include "ui/widgets/switch_row.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

namespace lumivare::testing {
namespace {

using ui::LiquifyController;

// Each test gets a photo without a stored grid. show() then builds a session and panel, and can be
// called again for another photo, as the table of cases does.
class LiquifyPanelTest : public PanelsRig {
protected:
    LiquifyPanelTest()
    {
        start();
        photo_ = addPhoto(QStringLiteral("a.jpg"));
    }

    // A session on the photo's stored grid, and its panel in the window.
    ui::LiquifyPanel &show()
    {
        // Without a stored grid loadLiquify gives nothing and the 4:3 aspect decides the grid's
        // shape; with one, the aspect is not used.
        session_ = std::make_unique<LiquifyController>(photo_, controller_->loadLiquify(*photo_), 4.0 / 3);
        QWidget &window = openWindow(ui::Brightness::light, QSize(340, 900));
        // The panel works on the fixture's controller, session and clock by reference. The close
        // callback just counts, so tests can tell that closing was requested, and that it happened
        // once.
        auto *panel = new ui::LiquifyPanel(
            *controller_, *session_, [this] { ++closed_; }, clock_);
        window.layout()->addWidget(panel);
        drainEvents();
        return *panel;
    }

    // Clicks a button by its key and returns when a save that the click may have started is
    // finished, so callers can check files and history directly. For other buttons the wait ends
    // at once.
    void tap(const QString &key)
    {
        auto *button = find<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // "Done" writes the grid on a worker thread and closes once it is written.
        EXPECT_TRUE(processEventsUntil([this] {
            // The panel is looked up anew in each round instead of being kept in a pointer, and a
            // panel that is no longer there counts as finished.
            auto *panel = find<ui::LiquifyPanel>(QStringLiteral("liquify-panel"));
            return !panel || !panel->saving();
        }));
        drainEvents();
    }

    // A press where a person would press: through the window, so that whatever lies on top at
    // that place gets it.
    void pressAt(QWidget *widget, QPointF fraction)
    {
        ASSERT_NE(widget, nullptr);
        const QPoint at = widget->mapTo(
            window_.get(), QPoint(int(widget->width() * fraction.x()), int(widget->height() * fraction.y())));
        // The click goes to the native window, and Qt picks the widget at that position. Sent to
        // the widget itself, it would bypass anything lying over it.
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, at);
        drainEvents();
    }

    // A stored grid that displaces something, saved as "Done" saves it.
    void storeWarp()
    {
        // Uses the same 4:3 aspect as show(). The dab has a movement of 0.1 because a warp without
        // movement leaves the grid empty, and then no sidecar would be kept.
        LiquifyField field = LiquifyField::forAspect(4.0 / 3);
        field.dab(LiquifyTool::warp, {0.5, 0.5}, 0.5, {0.1, 0}, 1, 0.2, 1);
        controller_->saveLiquify(*photo_, field);
        ASSERT_TRUE(QFileInfo::exists(sidecar()));
        ASSERT_TRUE(photo_->adjustments.liquify);
        // Later steps of the same label would merge into this one.
        clock_.advance(std::chrono::minutes(5));
    }

    QString sidecar() const { return EditorEngine::liquifyPathFor(photo_->path); }
    // A file that cannot be opened gives an empty array, the same as an empty file, so tests check
    // separately whether the sidecar exists.
    QByteArray sidecarBytes() const
    {
        QFile file(sidecar());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    qsizetype historySize() { return controller_->library().historyOf(*photo_).size(); }

    PhotoPtr photo_;
    std::unique_ptr<LiquifyController> session_;
    int closed_ = 0;
};

TEST_F(LiquifyPanelTest, TheGridHoldsTheTenToolsAndATapMakesOneCurrentWithItsTitle)
{
    show();
    for (const LiquifyTool tool : kLiquifyTools) {
        auto *tile = find<ui::LiquifyToolTile>(QStringLiteral("liquify-tool-") + liquifyToolName(tool));
        ASSERT_NE(tile, nullptr) << liquifyToolName(tool).toStdString();
        EXPECT_EQ(tile->text(), liquifyToolLabel(tool));
        EXPECT_EQ(tile->isCurrent(), tool == LiquifyTool::warp);
        // The tiles keep a width of about 1.15 times their height; the tolerance covers the
        // rounding to whole pixels.
        EXPECT_NEAR(double(tile->width()) / tile->height(), 1.15, 0.03);
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("liquify-tool-title"))->text(), "Warp");

    tap(QStringLiteral("liquify-tool-pushRight"));
    EXPECT_EQ(session_->tool(), LiquifyTool::pushRight);
    EXPECT_EQ(find<QLabel>(QStringLiteral("liquify-tool-title"))->text(), "Push right");
    auto *chosen = find<ui::LiquifyToolTile>(QStringLiteral("liquify-tool-pushRight"));
    // This is the tile that loses the selection (warp), not the push left tool.
    auto *left = find<ui::LiquifyToolTile>(QStringLiteral("liquify-tool-warp"));
    EXPECT_TRUE(chosen->isCurrent());
    EXPECT_FALSE(left->isCurrent());
    EXPECT_LT(chosen->tint(), 1) << "the tint fades in";
    // The fade runs on real time, so the test waits a little longer than its length before it
    // expects the end values: 1 for the new tile and 0 for the old one.
    QTest::qWait(ui::LiquifyToolTile::kFadeMs + 100);
    EXPECT_DOUBLE_EQ(chosen->tint(), 1);
    EXPECT_DOUBLE_EQ(left->tint(), 0);
}

TEST_F(LiquifyPanelTest, RateIsDimmedAndInertExceptForTwirlPinchAndBloat)
{
    show();
    auto *rate = find<ui::AdjustSlider>(QStringLiteral("liquify-rate"));
    ASSERT_NE(rate, nullptr);
    for (const LiquifyTool tool : kLiquifyTools) {
        SCOPED_TRACE(liquifyToolName(tool).toStdString());
        const bool works = tool == LiquifyTool::twirl || tool == LiquifyTool::pinch || tool == LiquifyTool::bloat;
        // The rate goes back to 0.1 in each round. A value set by a press in an earlier round
        // would otherwise pass for the effect of this one.
        session_->set({.tool = tool, .rate = 0.1});
        drainEvents();
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(rate->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        EXPECT_DOUBLE_EQ(effect->opacity(), works ? 1.0 : 0.4);
        // A press at 90 % of the track brings a working slider above 0.5, while an inert one
        // leaves the rate at 0.1. The press goes through the window, as a person's would.
        pressAt(rate->findChild<QWidget *>(QStringLiteral("slider-track")), {0.9, 0.5});
        EXPECT_EQ(session_->rate() > 0.5, works) << session_->rate();
    }
}

TEST_F(LiquifyPanelTest, EachSliderSetsItsValueAndADoubleClickRestoresItsNeutral)
{
    show();
    struct Case {
        const char *key;
        double neutral;
        // A pointer to the getter lets one loop read all four settings from the session.
        double (LiquifyController::*value)() const;
    };
    // Bloat is one of the tools that use the rate. With warp the rate slider would be inert and
    // its case would fail.
    session_->set({.tool = LiquifyTool::bloat});
    for (const Case &c :
         {Case{"size", 0.3, &LiquifyController::size}, Case{"density", 0.4, &LiquifyController::density},
          Case{"pressure", 0.2, &LiquifyController::pressure}, Case{"rate", 0.1, &LiquifyController::rate}}) {
        SCOPED_TRACE(c.key);
        auto *slider = find<ui::AdjustSlider>(QStringLiteral("liquify-") + QLatin1String(c.key));
        ASSERT_NE(slider, nullptr);
        pressAt(slider->findChild<QWidget *>(QStringLiteral("slider-track")), {0.75, 0.5});
        // The tolerance allows for the track's geometry, as the pressed pixel need not be exactly
        // 75 % of the value range. The text below is therefore compared with the value actually
        // set, for example 0.75 shown as 75.
        EXPECT_NEAR(((*session_).*c.value)(), 0.75, 0.05);
        EXPECT_EQ(slider->displayText(), QString::number(std::lround(((*session_).*c.value)() * 100)));
        // The double click goes to the row with the label and not to the track, where it would set
        // a value by position.
        QTest::mouseDClick(slider->findChild<QWidget *>(QStringLiteral("slider-label-row")), Qt::LeftButton);
        drainEvents();
        EXPECT_DOUBLE_EQ(((*session_).*c.value)(), c.neutral);
    }
    EXPECT_FALSE(session_->hasChanges());
}

TEST_F(LiquifyPanelTest, TheFrozenAreaSwitchAndResetAllActOnTheSession)
{
    show();
    auto *mask = find<ui::SwitchRow>(QStringLiteral("liquify-show-mask"));
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isChecked());
    EXPECT_EQ(mask->title(), "Show frozen area");
    EXPECT_EQ(mask->subtitle(), "Paint with Freeze to protect parts of the photo");
    tap(QStringLiteral("liquify-show-mask"));
    EXPECT_FALSE(session_->showMask());
    EXPECT_FALSE(mask->isChecked());

    session_->set({.tool = LiquifyTool::freeze});
    // Freeze dabs at the start of a stroke, so the mask is marked without a move.
    session_->start({0.5, 0.5});
    session_->end();
    tap(QStringLiteral("liquify-reset-all"));
    const std::span<const float> frozen = session_->field().frozen();
    EXPECT_TRUE(std::all_of(frozen.begin(), frozen.end(), [](float v) { return v == 0; }));
    // A reset is itself a change. This is what lets "Done" remove a stored grid afterwards, since
    // an untouched session writes nothing.
    EXPECT_TRUE(session_->hasChanges());
    EXPECT_EQ(closed_, 0);
}

TEST_F(LiquifyPanelTest, DoneWritesOnlyATouchedGridAndCancelLeavesTheStoredOne)
{
    struct Case {
        const char *name;
        bool stored;
        std::function<void(LiquifyController &)> strokes;
        const char *button;
        bool sidecar;     // a sidecar is there afterwards
        bool flag;        // the photo's liquify flag afterwards
        bool historyStep; // "Liquify" was recorded
    };
    const auto click = [](LiquifyTool tool) {
        // The tool is captured by value, because the returned function runs later in the loop,
        // after click() has returned.
        return [tool](LiquifyController &s) {
            s.set({.tool = tool});
            s.start({0.5, 0.5});
            s.move({0.5, 0.5});
            s.end();
        };
    };
    const auto drag = [](LiquifyController &s) {
        s.start({0.4, 0.5});
        s.move({0.6, 0.5});
        s.end();
    };
    // Two conditions are at work. Whether the session was touched decides if "Done" records a
    // step; whether the grid displaces anything decides if a sidecar and the flag remain. A warp
    // click is touched but empty: a history step and no file.
    const Case cases[] = {
        {"a warp click writes though it moves nothing", false, click(LiquifyTool::warp), "done", false, false, true},
        {"a warp drag writes the grid", false, drag, "done", true, true, true},
        {"reset all deletes the sidecar", true, [](LiquifyController &s) { s.resetAll(); }, "done", false, false, true},
        {"a frozen mask alone is not kept", false, click(LiquifyTool::freeze), "done", false, false, true},
        {"an untouched session writes nothing", true, [](LiquifyController &) {}, "done", true, true, false},
        {"cancel after strokes keeps the stored grid", true, drag, "cancel", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name becomes the file name, with dashes for spaces, so each case has its own
        // photo, sidecar and history.
        photo_ = addPhoto(QString::fromLatin1(c.name).replace(' ', '-') + QStringLiteral(".jpg"));
        if (c.stored)
            storeWarp();
        // These values are read after storeWarp(), which saves too, so that its own history step
        // and revision are not counted for the button.
        const QByteArray storedBytes = sidecarBytes();
        const qsizetype history = historySize();
        const qint64 revision = photo_->revision;
        closed_ = 0;
        show();
        c.strokes(*session_);
        tap(QStringLiteral("liquify-") + QLatin1String(c.button));
        // Both buttons close the session exactly once, whether or not something was written.
        EXPECT_EQ(closed_, 1);
        EXPECT_EQ(QFileInfo::exists(sidecar()), c.sidecar);
        EXPECT_EQ(photo_->adjustments.liquify, c.flag);
        EXPECT_EQ(historySize(), history + (c.historyStep ? 1 : 0));
        EXPECT_EQ(photo_->revision, revision + (c.historyStep ? 1 : 0));
        if (c.historyStep) {
            EXPECT_EQ(controller_->library().historyOf(*photo_).last().label, "Liquify");
        }
        if (c.sidecar && c.historyStep) {
            // The drag is horizontal, so its displacement is in the dx plane. The values must come
            // back from the file exactly, without rounding.
            const std::optional<LiquifyField> written = controller_->loadLiquify(*photo_);
            ASSERT_TRUE(written);
            EXPECT_TRUE(std::equal(written->dx().begin(), written->dx().end(), session_->field().dx().begin()));
        } else if (c.sidecar) {
            // Identical bytes show that the stored grid's content was left alone, which a check
            // for existence could not tell.
            EXPECT_EQ(sidecarBytes(), storedBytes);
        }
    }
}

TEST_F(LiquifyPanelTest, ADoneThatCannotSaveSaysSoAndKeepsTheSessionForAnotherTry)
{
    // A plain file where the sidecar folder belongs: no permission trick, which root ignores.
    const QString folder = QFileInfo(sidecar()).path();
    // Creates the parent of the sidecar folder and not the folder itself, whose name has to stay
    // free for the file that follows.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const qsizetype history = historySize();
    show();
    session_->start({0.4, 0.5});
    session_->move({0.6, 0.5});
    tap(QStringLiteral("liquify-done"));
    // The toast joins the general message with the reason of the failure. tap() has already waited
    // for the worker, so it can be read here.
    EXPECT_EQ(toast(), "Could not save the liquify: Could not create the folder for the edit files");
    EXPECT_EQ(closed_, 0);
    // The failed save leaves no partial result: the strokes are still in the session, and the
    // photo's flag and history are as before.
    EXPECT_TRUE(session_->hasChanges());
    EXPECT_FALSE(session_->field().isEmpty());
    EXPECT_FALSE(photo_->adjustments.liquify);
    EXPECT_EQ(historySize(), history);

    // With the plain file gone the folder can be created. The same panel and session then save the
    // strokes without painting them again.
    ASSERT_TRUE(QFile::remove(folder));
    tap(QStringLiteral("liquify-done"));
    EXPECT_EQ(closed_, 1);
    EXPECT_TRUE(QFileInfo::exists(sidecar()));
    EXPECT_TRUE(photo_->adjustments.liquify);
}

TEST_F(LiquifyPanelTest, WhileDoneWritesTheGridTheFooterTakesNoSecondPress)
{
    ui::LiquifyPanel &panel = show();
    session_->start({0.4, 0.5});
    session_->move({0.6, 0.5});
    const qsizetype history = historySize();
    auto *done = find<QAbstractButton>(QStringLiteral("liquify-done"));
    auto *cancel = find<QAbstractButton>(QStringLiteral("liquify-cancel"));
    // A plain click is used here because tap() would wait until the save is finished, and the
    // state in between could not be seen.
    QTest::mouseClick(done, Qt::LeftButton);
    ASSERT_TRUE(panel.saving());
    EXPECT_FALSE(done->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    // Nothing has processed events since the click, so the completion has not been handled yet and
    // the callback cannot have run.
    EXPECT_EQ(closed_, 0) << "the session closes once the grid is written";
    // Qt does not deliver a click to a disabled button. If one got through, the counts below would
    // show a second close or a second history step.
    QTest::mouseClick(done, Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&panel] { return !panel.saving(); }));
    drainEvents();
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(historySize(), history + 1);
    EXPECT_TRUE(photo_->adjustments.liquify);
}

TEST_F(LiquifyPanelTest, EveryTextIsTranslated)
{
    session_ = std::make_unique<LiquifyController>(photo_, std::nullopt, 1.5);
    openWindow();
    // The helper gets a function that builds the panel, not a finished one, so it decides itself
    // when the texts are created. The session must outlive the panels made this way, hence the
    // fixture's member.
    const QStringList left = untranslatedTexts(
        [this] {
            return std::make_unique<ui::LiquifyPanel>(
                *controller_, *session_, [] {}, clock_);
        },
        {}, QSize(340, 900));
    // The remaining texts are joined into the failure message, so a failing run names the strings
    // that need a translation.
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
} // namespace lumivare::testing
