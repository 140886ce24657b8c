#pragma once

#include "ui/theme/text_styles.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

namespace lumivare {

struct LiftShadow;

// What a kiosk button shows and does; without an action the button is disabled.
struct KioskButtonSpec {
    QString label{};
    std::function<void()> onPressed{};
    std::optional<char32_t> icon{}; // a glyph before the label
    qreal height = 64;              // the least height
};

// The two kiosk button kinds share their shape: a face at least `height` high with its glyph and
// label centred, the corners of the skin's controls, and under a framed skin the lift's hard
// shadow beside the face (only the face takes clicks).
class KioskButton : public QAbstractButton {
    Q_OBJECT
public:
    // The label's style at the button's place (font, size, weight and colour).
    virtual ui::TextStyle labelStyle() const = 0;
    qreal glyphSize() const { return glyphSize_; }

    // Replaces what the button shows and does, in place.
    void setSpec(KioskButtonSpec spec);
    const KioskButtonSpec &spec() const { return spec_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    KioskButton(KioskButtonSpec spec, qreal padding, qreal glyphSize, QWidget *parent);

    struct Face {
        QColor fill{};
        QColor outline{}; // invalid: none
        qreal outlineWidth = 0;
        QColor foreground{};
    };
    virtual Face face() const = 0;

    bool event(QEvent *event) override;
    bool hitButton(const QPoint &position) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF faceRect() const;

    KioskButtonSpec spec_;
    qreal padding_;
    qreal glyphSize_;
};

// The main action of a screen: filled in the accent, a bold label at 28 (24 below a height of 88),
// a 30 glyph, 48 of padding at each side. Disabled, filled in the skin's soft accent (else the
// line colour) with muted text.
class KioskPrimaryButton : public KioskButton {
    Q_OBJECT
public:
    explicit KioskPrimaryButton(KioskButtonSpec spec, QWidget *parent = nullptr);
    ui::TextStyle labelStyle() const override;

protected:
    Face face() const override;
};

// The secondary action: outlined 2 wide (the skin's ink when it is framed, else the line colour)
// on the surface colour, an 18 label of weight 500, a 24 glyph, 24 of padding at each side.
class KioskSecondaryButton : public KioskButton {
    Q_OBJECT
public:
    explicit KioskSecondaryButton(KioskButtonSpec spec, QWidget *parent = nullptr);
    ui::TextStyle labelStyle() const override;

protected:
    Face face() const override;
};

} // namespace lumivare
