#pragma once

#include "base/clock.h"

#include <QAbstractButton>
#include <QString>

#include <functional>

namespace lumivare {

namespace ui {
class BusySpinner;
}

struct MireloButtonSpec {
    QString label{};                // translated; written in capitals
    std::function<void()> action{}; // none: drawn and kept disabled
    bool arrow = false;
    bool busy = false; // a ring in place of the arrow
};

// The Mirelo look's filled button, at least 56 high with corners of 16 and a 1.5 border, its label
// in capitals 16/600: on the accent with the skin's button shadow (0, 4) while it has an action,
// else in the border colour at 65 % over the surface with muted text and no shadow.
class MireloButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 56;
    static constexpr qreal kRadius = 16;
    static constexpr qreal kBorder = 1.5;
    static constexpr int kShadowDrop = 4;

    explicit MireloButton(MireloButtonSpec spec, QWidget *parent = nullptr, Clock &clock = Clock::system());

    const MireloButtonSpec &spec() const { return spec_; }
    void setSpec(MireloButtonSpec spec);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF face() const;
    qreal markWidth() const;
    void placeRing();

    MireloButtonSpec spec_;
    ui::BusySpinner *ring_;
};

} // namespace lumivare
