// The shared controls of the tool panels: the adjust slider's value text, nudges, range and
// neutral value, its gradients, and the chips in their flow.
#include "support/event_loop.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/panel_section.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {
namespace {

using ui::AdjustSlider;

// Sets the light theme on the whole application and takes it off again in the destructor. The
// tests go through slider(), which builds a window around one slider and points its onChanged at
// changes_, so that list holds what the slider wrote, in order.
class PanelControls : public ::testing::Test {
protected:
    PanelControls() { applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false)); }
    ~PanelControls() override
    {
        // The widgets go while their theme is still set. The style sheet and palette belong to the
        // application, so left as they are they would leak into the next test of the process.
        window_.reset();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    // Each call replaces window_ and so destroys the slider before it: a reference from an earlier
    // call is dead afterwards. An onChanged passed in is overwritten, and changes_ is not cleared
    // here, so a loop has to clear it itself.
    AdjustSlider &slider(AdjustSlider::Options options)
    {
        window_ = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window_.get());
        options.onChanged = [this](double value) { changes_.append(value); };
        slider_ = new AdjustSlider(std::move(options), window_.get());
        column->addWidget(slider_);
        window_->resize(320, 80);
        window_->show();
        // The layout must have placed the slider before a test clicks on it or reads its track's
        // width.
        drainEvents();
        return *slider_;
    }

    // The object name holds the slider's label, so this finds a button only for a slider labelled
    // "Exposure" and gives null for another.
    QToolButton *nudge(const char *which) const
    {
        return window_->findChild<QToolButton *>(QStringLiteral("slider-%1-Exposure").arg(QLatin1String(which)));
    }
    QWidget *track() const { return window_->findChild<QWidget *>(QStringLiteral("slider-track")); }

    std::unique_ptr<QWidget> window_;
    AdjustSlider *slider_ = nullptr;
    QList<double> changes_;
};

const QList<QColor> kGradient{Qt::blue, Qt::yellow};

TEST_F(PanelControls, ANudgeFromWithinOneStepOfALimitLandsOnItAndDisablesThatSide)
{
    struct Case {
        double value;
        std::optional<double> step;
        const char *press;
        double lands;
    };
    // Without a given step a nudge moves 0.01 here: 0.5 becomes 0.51, while 0.998 would become
    // 1.008 and is held at 1.0. With a step of 0.1, 0.95 would become 1.05 and is held at 1.0 too.
    for (const Case &c : {Case{0.998, std::nullopt, "plus", 1.0}, Case{-0.999, std::nullopt, "minus", -1.0},
                          Case{0.95, 0.1, "plus", 1.0}, Case{0.5, std::nullopt, "plus", 0.51}}) {
        SCOPED_TRACE(c.value);
        changes_.clear();
        slider({.label = QStringLiteral("Exposure"), .value = c.value, .gradient = kGradient, .step = c.step});
        QTest::mouseClick(nudge(c.press), Qt::LeftButton);
        ASSERT_EQ(changes_.size(), 1);
        EXPECT_DOUBLE_EQ(changes_.first(), c.lands);
        const bool atLimit = c.lands == 1.0 || c.lands == -1.0;
        // Nothing calls setValue() in between, so the slider has to take over the nudged value by
        // itself to disable the button.
        EXPECT_EQ(nudge(c.press)->isEnabled(), !atLimit);
        EXPECT_TRUE(nudge(std::string(c.press) == "plus" ? "minus" : "plus")->isEnabled());
    }
}

TEST_F(PanelControls, AValueOutsideTheRangeShowsTheThumbAtTheEndAndWritesNothing)
{
    AdjustSlider &above = slider({.label = QStringLiteral("Exposure"), .value = 1.7, .gradient = kGradient});
    EXPECT_DOUBLE_EQ(above.thumbFraction(), 1.0);
    EXPECT_FALSE(nudge("plus")->isEnabled());
    // This call destroys the slider behind `above`, so that reference must not be used from here
    // on.
    AdjustSlider &below = slider({.label = QStringLiteral("Exposure"), .value = -4, .min = -1, .max = 1});
    EXPECT_DOUBLE_EQ(below.thumbFraction(), 0.0);
    below.setValue(3);
    EXPECT_DOUBLE_EQ(below.thumbFraction(), 1.0);
    // Covers both sliders and the setValue() call, since changes_ was not cleared between them:
    // neither building with 1.7 or -4 nor setting 3 may report a value.
    EXPECT_TRUE(changes_.isEmpty());
}

TEST_F(PanelControls, ADoubleClickOnTheLabelRowRestoresTheNeutralValue)
{
    // Both styles have the label row. The double click must write the neutral 1.0 exactly once,
    // and the text then reads 1.0 x 100.
    for (const bool gradient : {false, true}) {
        changes_.clear();
        slider({.label = QStringLiteral("Exposure"),
                .value = 0.8,
                .min = 0,
                .max = 2,
                .neutral = 1,
                .gradient = gradient ? kGradient : QList<QColor>{}});
        QTest::mouseDClick(window_->findChild<QWidget *>(QStringLiteral("slider-label-row")), Qt::LeftButton);
        EXPECT_EQ(changes_, QList<double>{1.0}) << gradient;
        EXPECT_EQ(slider_->displayText(), QStringLiteral("100"));
    }
}

TEST_F(PanelControls, DraggingWritesEveryStepOfTheWay)
{
    slider({.label = QStringLiteral("Exposure"), .value = 0, .min = 0, .max = 1});
    QWidget *bar = track();
    const int y = bar->height() / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, y));
    for (const int x : {bar->width() / 4, bar->width() / 2, bar->width() + 40}) {
        // A move has no button of its own, but its held buttons must include the left one, which
        // tells a drag from a hover. sendEvent() delivers at once, so the writes arrive in the
        // order of the moves.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), bar->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() + 40, y));
    // One write for the press at 0, though the value already was 0, and one for each of the three
    // moves. The release at the last position adds none, and the point 40 pixels past the end
    // gives 1.0.
    ASSERT_EQ(changes_.size(), 4);
    EXPECT_DOUBLE_EQ(changes_.first(), 0.0);
    EXPECT_LT(changes_[1], changes_[2]);
    EXPECT_NEAR(changes_[2], 0.5, 0.05);
    EXPECT_DOUBLE_EQ(changes_.last(), 1.0);
}

TEST_F(PanelControls, TheValueTextIsAHundredTimesTheValueUnlessFormatted)
{
    EXPECT_EQ(slider({.label = QStringLiteral("A"), .value = 0.35}).displayText(), QStringLiteral("35"));
    EXPECT_EQ(slider({.label = QStringLiteral("A"), .value = -0.2}).displayText(), QStringLiteral("-20"));
    EXPECT_EQ(slider({.label = QStringLiteral("A"),
                      .value = 12,
                      .min = -45,
                      .max = 45,
                      .format = [](double v) { return QStringLiteral("%1°").arg(v); }})
                  .displayText(),
              QStringLiteral("12°"));
    // The formatter's result replaces the x 100 rule, so 12 is not shown as 1200, and the label on
    // screen has the same text as displayText().
    EXPECT_EQ(window_->findChild<QLabel *>(QStringLiteral("slider-value"))->text(), QStringLiteral("12°"));
}

TEST_F(PanelControls, TheStepIsTheGivenOneOnlyInTheGradientStyle)
{
    // The range of 100 gives a step of 0.5, and a given step of 5 changes that only when a
    // gradient is set.
    EXPECT_DOUBLE_EQ(slider({.label = QStringLiteral("A"), .min = 0, .max = 100}).step(), 0.5);
    EXPECT_DOUBLE_EQ(slider({.label = QStringLiteral("A"), .min = 0, .max = 100, .step = 5}).step(), 0.5);
    EXPECT_DOUBLE_EQ(
        slider({.label = QStringLiteral("A"), .min = 0, .max = 100, .gradient = kGradient, .step = 5}).step(), 5);
}

TEST(AdjustSliderGradients, HuesRunAcrossTheWheelAndWrap)
{
    // Nine colours from 350 - 40 to 350 + 40 lie 10 degrees apart, so index 4 is the centre.
    // hueF() runs from 0 to 1, hence the x 360.
    const QList<QColor> hues = AdjustSlider::hues(350, 40);
    ASSERT_EQ(hues.size(), 9);
    EXPECT_NEAR(hues.first().hueF() * 360, 310, 0.5);
    EXPECT_NEAR(hues[4].hueF() * 360, 350, 0.5);
    EXPECT_NEAR(hues.last().hueF() * 360, 30, 0.5); // 390 wraps
    // HSV: the largest channel is the value, the smallest value x (1 - saturation).
    const QColor centre = AdjustSlider::hues(0, 10, 0.5, 0.8)[4];
    // Hue 0 is red, so red carries the value 0.8 and the other two channels 0.8 x (1 - 0.5) = 0.4.
    EXPECT_NEAR(centre.redF(), 0.8, 0.005);
    EXPECT_NEAR(centre.greenF(), 0.4, 0.005);
    EXPECT_NEAR(centre.blueF(), 0.4, 0.005);

    EXPECT_EQ(AdjustSlider::amount(Qt::red), (QList<QColor>{QColor::fromRgba(0xFF8A8A8A), QColor(Qt::red)}));
}

TEST(Chips, AChoiceStaysChosenAndTheFlowWrapsToItsWidth)
{
    applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QString chosen;
    QList<QPushButton *> chips;
    for (const char *name : {"Natural", "Portrait", "Bright", "Film", "Moody", "Black and white"})
        chips.append(new ui::ChoiceChip(QString::fromLatin1(name), false, [&chosen, name] { chosen = name; }));
    QWidget *flow = ui::chipFlow(chips);
    column->addWidget(flow);
    window.resize(200, 300);
    window.show();
    drainEvents();

    QTest::mouseClick(chips[3], Qt::LeftButton);
    EXPECT_EQ(chosen, QStringLiteral("Film"));
    EXPECT_TRUE(chips[3]->isChecked());
    // A second click on the chosen chip must not switch it off, as a plain checkable button would.
    QTest::mouseClick(chips[3], Qt::LeftButton);
    EXPECT_TRUE(chips[3]->isChecked());

    // A new line is counted whenever a chip's top differs from the one before. Starting at -1
    // makes the first chip, at 0 or below, count as a line.
    int lines = 0, lastTop = -1;
    for (QPushButton *chip : chips) {
        EXPECT_LE(chip->geometry().right(), flow->width());
        if (chip->geometry().top() != lastTop) {
            ++lines;
            lastTop = chip->geometry().top();
        }
    }
    EXPECT_GE(lines, 2);
    // There is no fixture here, so the test takes the theme off the application itself.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace
} // namespace lumivare::testing
