#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace lumivare::ui {

// Where the lockup's parts sit, in logical pixels from its top-left corner.
struct LockupGeometry {
    QRectF mark;        // size x size
    qreal gap = 0;      // 0.22 x size
    qreal wordSize = 0; // the word mark's font size, 0.72 x size
    QRectF word;        // the word mark's line
    QSizeF total;       // only as wide as the parts need
};

// The mark (dot shown in full) and the word mark side by side, centred on one line.
class LumivareLockup : public QWidget {
    Q_OBJECT
public:
    explicit LumivareLockup(qreal size, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    static LockupGeometry geometryFor(qreal size);
    LockupGeometry layout() const { return geometryFor(size_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal size_;
    std::optional<QColor> color_;
};

} // namespace lumivare::ui
