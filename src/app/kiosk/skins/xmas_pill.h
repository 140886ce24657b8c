#pragma once

#include "base/clock.h"

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <optional>

namespace lumivare {

namespace ui {
class BusySpinner;
}

struct XmasPillSpec {
    QString label{};                // translated; shown in capitals
    std::function<void()> action{}; // none: disabled (callers pass none while busy)
    std::optional<char32_t> icon{};
    bool red = false;
    bool busy = false; // a spinner after the label; does not disable the pill
    int height = 56;   // at least
    bool snow = true;
};

// The Christmas look's filled stadium button: red or dark green with a hard shadow 4 below and a
// snow cap (seed 4) while it has an action; pale with a beige outline, grey text, no shadow and
// no snow without one. The label is in the caps style at 15, centred with the spinner or icon
// 10 after it. The widget keeps the cap's room above the pill and the shadow's below.
class XmasPill : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kShadowDrop = 4;
    static constexpr int kSide = 26;

    explicit XmasPill(XmasPillSpec spec, QWidget *parent = nullptr, Clock &clock = Clock::system());

    const XmasPillSpec &spec() const { return spec_; }
    void setSpec(XmasPillSpec spec);
    // The pill's own box, without the cap's and the shadow's room.
    QRectF face() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool hitButton(const QPoint &at) const override;

private:
    qreal markWidth() const;
    int capRoom() const;
    void placeSpinner();

    XmasPillSpec spec_;
    ui::BusySpinner *spinner_;
};

// The outlined stadium button: a 2-point dark-green outline, at least 62 high, the label in the
// caps style at 14 in dark green.
class XmasGhostPill : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 62;

    XmasGhostPill(const QString &label, std::function<void()> action, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> action_;
};

} // namespace lumivare
