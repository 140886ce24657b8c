/*
 * Draws and lays out a PIN keypad, and a row of dots for the typed length. A click runs the
 * callback its key was given, and the digits stay with the caller, who passes the new count to the
 * dots. The order in which the keys are created is also their place in the grid, and the height
 * reported for a width uses the same cell formula as the layout, so the two must change together.
 */
#include "kiosk/controls/pin_pad.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kClearTextSize = 20;
// Shares of the key height: at a height of 100 a digit is 40 high and the backspace glyph 34.
constexpr qreal kLabelShare = 0.4;
constexpr qreal kGlyphShare = 0.34;
constexpr int kColumns = 3;
constexpr int kRows = 4;

} // namespace

PinKey::PinKey(QString label, qreal textSize, char32_t glyph, qreal glyphSize, QWidget *parent)
    : QAbstractButton(parent), textSize_(textSize), glyph_(glyph), glyphSize_(glyphSize)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // A tap leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void PinKey::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    const qreal radius = KioskSkinContext::skin(this).controlRadiusOrDefault();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is 2 wide and centred on its path, so an inset of 1 keeps it inside the widget.
    // The radius is 1 smaller for the same reason, which gives the outer edge the skin's full
    // radius; max stops a radius of 0 from turning negative.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(c.line, 2));
    painter.setBrush(isDown() ? c.panel : c.surface);
    painter.drawRoundedRect(box, std::max<qreal>(0, radius - 1), std::max<qreal>(0, radius - 1));
    const QColor ink = isEnabled() ? c.text : c.textMuted;
    // A glyph of 0 means the key shows its text instead.
    if (glyph_) {
        const QRectF glyph(QPointF(box.center().x() - glyphSize_ / 2, box.center().y() - glyphSize_ / 2),
                           QSizeF(glyphSize_, glyphSize_));
        ui::Glyph::paint(painter, glyph, glyph_, ink);
        return;
    }
    ui::TextStyle style = ui::StudioTheme::of(this).text.labelLarge;
    style.size = textSize_;
    style.weight = 500;
    style.letterSpacing = 0;
    painter.setFont(style.font());
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text());
}

PinPad::PinPad(std::function<void(const QString &digit)> onDigit, std::function<void()> onClear,
               std::function<void()> onBack, qreal keyHeight, bool enabled, QWidget *parent)
    : QWidget(parent), keyHeight_(keyHeight), enabled_(enabled)
{
    setObjectName(QStringLiteral("pin-pad"));
    setProperty("tapLabel", QStringLiteral("digit"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const qreal digitSize = kLabelShare * keyHeight_;
    // Takes ownership of the key through the parent and appends it to keys_, whose order
    // resizeEvent turns into rows and columns. An empty callback is allowed and makes the key do
    // nothing.
    const auto add = [this](PinKey *key, const QString &name, std::function<void()> action) {
        key->setObjectName(QStringLiteral("pin-") + name);
        key->setParent(this);
        connect(key, &QAbstractButton::clicked, this, [this, call = std::move(action)] {
            if (!enabled_ || !call)
                return;
            // A copy: the screen may take the pad away from inside the call.
            const std::function<void()> run = call;
            run();
        });
        keys_.append(key);
    };
    for (int digit = 1; digit <= 9; ++digit) {
        const QString text = QString::number(digit);
        add(new PinKey(text, digitSize, 0, 0), text, [onDigit, text] {
            if (onDigit)
                onDigit(text);
        });
    }
    // Index 9, the first key of the last row; "0" and backspace follow at 10 and 11.
    add(new PinKey(l10n::tr(QStringLiteral("Clear")), kClearTextSize, 0, 0), QStringLiteral("clear"), onClear);
    add(new PinKey(QStringLiteral("0"), digitSize, 0, 0), QStringLiteral("0"), [onDigit] {
        if (onDigit)
            onDigit(QStringLiteral("0"));
    });
    add(new PinKey(QString(), digitSize, kBackspaceGlyph, kGlyphShare * keyHeight_), QStringLiteral("back"), onBack);
    // Comes last because it reaches only keys already in the list.
    setKeysEnabled(enabled_);
}

void PinPad::setKeysEnabled(bool enabled)
{
    enabled_ = enabled;
    for (PinKey *key : keys_)
        key->setEnabled(enabled);
}

int PinPad::heightForWidth(int width) const
{
    // The width left after two gaps is split in three, never below 0. With a width of 384 and a
    // key height of 100, a cell is (384 - 24) / 3 = 120 wide and 100 high, so the pad needs 4 *
    // 100 + 3 * 12 = 436. Rounding up keeps the last row from being cut.
    const qreal cell = std::max<qreal>(0, (width - (kColumns - 1) * kGap) / qreal(kColumns));
    return int(std::ceil(kRows * cell * keyHeight_ / kKeyWidth + (kRows - 1) * kGap));
}

QSize PinPad::sizeHint() const
{
    const int width = int(kColumns * kKeyWidth + (kColumns - 1) * kGap);
    return {width, heightForWidth(width)};
}

QSize PinPad::minimumSizeHint() const
{
    // Keys 48 wide are the smallest asked for: 3 * 48 + 2 * 12 = 168, and the height follows from
    // that width.
    return {kColumns * 48 + (kColumns - 1) * kGap, heightForWidth(kColumns * 48 + (kColumns - 1) * kGap)};
}

void PinPad::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qreal cellWidth = std::max<qreal>(0, (width() - (kColumns - 1) * kGap) / qreal(kColumns));
    const qreal cellHeight = cellWidth * keyHeight_ / kKeyWidth;
    // Positions are worked out in fractions and rounded per key, so rounding errors do not add up
    // along a row. Index 7 lands in row 2, column 1, which is the key "8".
    for (int i = 0; i < keys_.size(); ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        const QPointF at(column * (cellWidth + kGap), row * (cellHeight + kGap));
        keys_[i]->setGeometry(QRectF(at, QSizeF(cellWidth, cellHeight)).toRect());
    }
}

PinDots::PinDots(int length, int filled, QWidget *parent) : QWidget(parent), length_(length), filled_(filled)
{
    setObjectName(QStringLiteral("pin-dots"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PinDots::set(int length, int filled)
{
    length_ = length;
    filled_ = filled;
    // A new length changes the size hint, so the layout must be told as well as the painting.
    updateGeometry();
    update();
}

int PinDots::filledShown() const
{
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires. With 4 dots, a
    // count of 6 gives 4 and -1 gives 0.
    return std::clamp(filled_, 0, std::max(0, length_));
}

QSize PinDots::sizeHint() const
{
    const int n = std::max(0, length_);
    // Four dots take 4 * 22 + 3 * 14 = 130. Zero is handled apart because the formula would give
    // -14.
    return {n == 0 ? 0 : n * kDot + (n - 1) * kGap, n == 0 ? 0 : kDot};
}

void PinDots::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal top = (height() - kDot) / 2.0;
    for (int i = 0; i < std::max(0, length_); ++i) {
        const bool full = i < filledShown();
        // Inset by 1 so that the 2 wide outline ends at the dot's full 22; filled dots keep the
        // outline too and so have the same size as empty ones.
        const QRectF dot(i * (kDot + kGap) + 1, top + 1, kDot - 2, kDot - 2);
        painter.setPen(QPen(full ? c.accent : c.textMuted, 2));
        painter.setBrush(full ? QBrush(c.accent) : QBrush(Qt::NoBrush));
        painter.drawEllipse(dot);
    }
}

} // namespace lumivare
