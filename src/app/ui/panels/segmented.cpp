/*
 * Implements a pill-shaped switch as a painted track with one child button per label. The segments
 * hold no selection of their own: they read current_ and glyphs_ from the owner while painting, so
 * a change there needs just a repaint. A click runs through select(), which moves the current
 * index and then tells the callback, while setCurrent() moves it silently.
 */
#include "ui/panels/segmented.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace lumivare::ui {

namespace {

// Shared by measuring and painting, so the width a segment asks for matches the text it draws.
// Without a theme a default style is used, with the same size and weight.
QFont segmentFont(const QWidget *place)
{
    const StudioThemeData *theme = StudioTheme::find(place);
    TextStyle style = theme ? theme->text.labelLarge : TextStyle{};
    style.size = Segmented::kTextSize;
    style.weight = 500;
    return style.font();
}

} // namespace

// One choice of the track: paints its own fill and text, so neither the application's button
// rules nor the style's button fonts reach it.
class Segmented::Segment : public QAbstractButton {
public:
    // The segment is not checkable; a click is handed to the owner, which decides what is current.
    // Its height is the track's less the inset at top and bottom: 38 - 2 * 3 = 32.
    Segment(Segmented &owner, int index) : QAbstractButton(&owner), owner_(owner), index_(index)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kHeight - 2 * kInset);
        connect(this, &QAbstractButton::clicked, this, [this] { owner_.select(index_); });
    }

    // A text 40 pixels wide asks for 40 + 2 * 16 = 72, or 96 with a glyph, which adds 18 and a gap
    // of 6.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(segmentFont(this));
        const int glyphRoom = glyph() ? kGlyphSize + kGlyphGap : 0;
        return {metrics.horizontalAdvance(text()) + glyphRoom + 2 * kPadding, kHeight - 2 * kInset};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const StudioThemeData *theme = StudioTheme::find(this);
        const bool current = owner_.current_ == index_;
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme ? theme->colors.surface : palette().base().color());
            const QRectF box = QRectF(rect());
            painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        QColor ink = theme ? (current ? theme->colors.accent : theme->colors.textMuted) : palette().text().color();
        // Comes after the choice above so that a disabled segment is dimmed even when it is the
        // current one.
        if (!isEnabled() && theme)
            ink = theme->colors.line;
        const QFont font = segmentFont(this);
        QRect textBox = rect().adjusted(kPadding, 0, -kPadding, 0);
        if (const char32_t code = glyph()) {
            // Glyph and text stay together in the middle of the segment.
            const int textWidth =
                std::min(QFontMetrics(font).horizontalAdvance(text()), textBox.width() - kGlyphSize - kGlyphGap);
            // In a segment 120 wide with a text of 40, the box starts at 16 and is 88 wide, so
            // left is 16 + (88 - 18 - 6 - 40) / 2 = 28. The text then runs from 52 to 92, leaving
            // 28 on both sides.
            const int left = textBox.left() + (textBox.width() - kGlyphSize - kGlyphGap - textWidth) / 2;
            Glyph::paint(painter, QRectF(left, (height() - kGlyphSize) / 2.0, kGlyphSize, kGlyphSize), code, ink);
            textBox = QRect(left + kGlyphSize + kGlyphGap, 0, textWidth, height());
        }
        painter.setPen(ink);
        painter.setFont(font);
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    // An index beyond the list yields 0, so there may be fewer glyphs than labels.
    char32_t glyph() const { return owner_.glyphs_.value(index_, 0); }

    Segmented &owner_;
    int index_;
};

Segmented::Segmented(std::function<void(int index)> onSelect, QWidget *parent)
    : QWidget(parent), onSelect_(std::move(onSelect))
{
    setObjectName(QStringLiteral("segmented"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kInset, kInset, kInset);
    row->setSpacing(0);
}

// A changed count rebuilds the segments but leaves current_ alone; if it lies beyond the new
// labels, no segment is filled.
void Segmented::setLabels(const QStringList &labels)
{
    if (labels.size() != segments_.size()) {
        // A deleted widget leaves its layout and parent by itself, but the list would keep
        // dangling pointers without the clear().
        qDeleteAll(segments_);
        segments_.clear();
        for (int i = 0; i < labels.size(); ++i) {
            auto *segment = new Segment(*this, i);
            segment->setObjectName(objectName() + QStringLiteral("-%1").arg(i));
            layout()->addWidget(segment);
            segments_.append(segment);
        }
    }
    for (int i = 0; i < labels.size(); ++i)
        if (segments_[i]->text() != labels[i])
            segments_[i]->setText(labels[i]);
    updateGeometry();
}

// Works before or after setLabels(), since segments look their glyph up when needed. Gaining or
// losing one changes a segment's width, hence the geometry updates.
void Segmented::setGlyphs(const QList<char32_t> &glyphs)
{
    glyphs_ = glyphs;
    for (Segment *segment : std::as_const(segments_)) {
        segment->updateGeometry();
        segment->update();
    }
    updateGeometry();
}

QStringList Segmented::labels() const
{
    QStringList result;
    for (const Segment *segment : segments_)
        result << segment->text();
    return result;
}

// Does not call onSelect_, so the owner can mirror outside state without causing an edit. The
// index is not checked against the labels.
void Segmented::setCurrent(int index)
{
    if (index == current_)
        return;
    current_ = index;
    for (Segment *segment : std::as_const(segments_))
        segment->update();
}

// current() already returns the new index when the callback runs. A click on the segment that is
// already current calls it too.
void Segmented::select(int index)
{
    setCurrent(index);
    if (onSelect_)
        onSelect_(index);
}

// The row has no spacing, so the sum is exact: two segments of 72 give 6 + 144 = 150.
QSize Segmented::sizeHint() const
{
    int width = 2 * kInset;
    for (const Segment *segment : segments_)
        width += segment->sizeHint().width();
    return {width, kHeight};
}

QSize Segmented::minimumSizeHint() const
{
    return sizeHint();
}

void Segmented::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const StudioThemeData *theme = StudioTheme::find(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme ? theme->colors.panel : palette().button().color());
    const QRectF track = QRectF(rect());
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
}

// Colours are looked up while painting, so a repaint is enough to follow a new theme.
void Segmented::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange)
        update();
}

} // namespace lumivare::ui
