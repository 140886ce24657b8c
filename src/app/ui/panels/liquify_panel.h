#pragma once
// The liquify tool's panel: the ten brushes, the brush sliders, the frozen-area switch, "Reset
// all", and "Cancel" and "Done" below. It follows the session's controller in place; only "Done"
// writes, and only when the session touched the grid.

#include "base/clock.h"
#include "engine/liquify/liquify_tool.h"
#include "ui/panels/panel_frame.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AdjustSlider;
class LiquifyController;
class SwitchRow;

// One brush of the grid: its icon over its label; the current one is tinted and outlined in the
// accent colour, the tint fading over 200 ms.
class LiquifyToolTile : public QAbstractButton {
public:
    static constexpr int kFadeMs = 200;
    static constexpr double kAspect = 1.15;

    LiquifyToolTile(LiquifyTool tool, bool current, QWidget *parent = nullptr);

    LiquifyTool tool() const { return tool_; }
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    // 0 plain .. 1 fully tinted, as drawn now.
    double tint() const { return amount_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LiquifyTool tool_;
    bool current_;
    double amount_;
    QVariantAnimation *fade_;
};

class LiquifyPanel : public QWidget {
public:
    // The icon of each brush.
    static char32_t glyphOf(LiquifyTool tool);

    // close: the host's way to end the session (it drops the session's grid).
    LiquifyPanel(AppController &app, LiquifyController &controller, std::function<void()> close,
                 Clock &clock = Clock::system(), QWidget *parent = nullptr);

    // The session's panel while one is open, else a spinner: the session opens once the photo's
    // stored grid and shape are known.
    static PanelFrame::BodyMaker maker(std::function<LiquifyController *()> session, std::function<void()> close,
                                       Clock &clock = Clock::system());

    // True while "Done" is writing the grid; the session is closed once it is written.
    bool saving() const { return saving_; }

private:
    void refresh();
    QCoro::Task<> done();

    AppController &app_;
    QPointer<LiquifyController> controller_;
    std::function<void()> close_;
    Clock &clock_;
    QList<LiquifyToolTile *> tiles_;
    QLabel *toolTitle_;
    AdjustSlider *size_;
    AdjustSlider *density_;
    AdjustSlider *pressure_;
    AdjustSlider *rate_;
    SwitchRow *showMask_;
    QPushButton *resetAll_;
    QPushButton *cancel_;
    QPushButton *done_;
    bool saving_ = false;
};

} // namespace lumivare::ui
