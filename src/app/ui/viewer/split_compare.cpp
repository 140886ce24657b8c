/*
 * Draws two pictures of the same layout over each other and cuts the upper one off at a movable
 * line. The line's position is kept as a fraction of the width, split_, so it survives resizing.
 * Mouse handlers change it through setSplit, and place turns it into pixel positions for the clip,
 * the line and the handle. A press stays a tap until the pointer has moved far enough to make it a
 * drag.
 */
#include "ui/viewer/split_compare.h"

#include "l10n/tr.h"
#include "ui/viewer/fit_image.h"
#include "ui/viewer/fitted_image.h"
#include "ui/widgets/glyph.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace lumivare::ui {

namespace {

constexpr int kLineWidth = 2;
constexpr double kLineOpacity = 0.7;
constexpr int kHandleRadius = 16;
constexpr int kTagInset = 12;
constexpr int kTagPointSize = 12;
constexpr double kTagOpacity = 0.54;
constexpr qreal kTagRadius = 4;
constexpr QMargins kTagPadding(8, 3, 8, 3);
constexpr char32_t kArrowsGlyph = 0xe8d4; // swap_horiz

} // namespace

// The before picture, laid out like the after picture and cut off right of the split.
class SplitCompare::LeftClipper : public QWidget {
public:
    explicit LeftClipper(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("viewer-split-before"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setImage(const QImage &image)
    {
        image_ = image;
        update();
    }
    void setClipX(double x)
    {
        clipX_ = x;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (image_.isNull() || clipX_ <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(QRectF(0, 0, clipX_, height()));
        painter.drawImage(fitImage(image_.size(), size()), image_);
    }

private:
    QImage image_;
    double clipX_ = 0;
};

// A small label of white text on translucent black.
class SplitCompare::Tag : public QWidget {
public:
    Tag(const QString &name, QWidget *parent) : QWidget(parent)
    {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont tagFont = font();
        tagFont.setPointSize(kTagPointSize);
        setFont(tagFont);
    }
    // Resizes the tag to its text: 40x15 pixels of text give 56x21 with the padding. The owner
    // must place the tags again afterwards, as the right one is positioned by its width.
    void setText(const QString &text)
    {
        text_ = text;
        const QFontMetrics metrics(font());
        resize(QSize(metrics.horizontalAdvance(text_), metrics.height()).grownBy(kTagPadding));
        update();
    }
    const QString &text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor back = Qt::black;
        back.setAlphaF(kTagOpacity);
        painter.setBrush(back);
        painter.drawRoundedRect(rect(), kTagRadius, kTagRadius);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// The round white handle on the line, with arrows.
class SplitCompare::Handle : public QWidget {
public:
    explicit Handle(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("viewer-split-handle"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kHandleRadius * 2, kHandleRadius * 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(rect());
        // Leaves 18 of the handle's 32 pixels for the arrows.
        Glyph::paint(painter, QRectF(rect()).adjusted(7, 7, -7, -7), kArrowsGlyph, Qt::black);
    }
};

// Children stack in the order of creation: after picture, before picture, line, handle, tags. The
// overlaid ones are transparent to the mouse, so they do not take the presses that move the split.
SplitCompare::SplitCompare(QWidget *parent)
    : QWidget(parent), after_(new FittedImage(this)), before_(new LeftClipper(this)), line_(new QWidget(this)),
      handle_(new Handle(this)), beforeTag_(new Tag(QStringLiteral("viewer-tag-before"), this)),
      afterTag_(new Tag(QStringLiteral("viewer-tag-after"), this))
{
    setObjectName(QStringLiteral("viewer-split"));
    after_->setObjectName(QStringLiteral("viewer-split-after"));
    line_->setObjectName(QStringLiteral("viewer-split-line"));
    line_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A plain QWidget draws nothing of its own; the fill with the palette's Window colour is what
    // makes the line visible.
    line_->setAutoFillBackground(true);
    QPalette linePalette = line_->palette();
    QColor lineColour = Qt::white;
    lineColour.setAlphaF(kLineOpacity);
    linePalette.setColor(QPalette::Window, lineColour);
    line_->setPalette(linePalette);
    retranslate();
}

void SplitCompare::setImages(const QImage &after, const QImage &before)
{
    after_->setImage(after);
    before_->setImage(before);
}

void SplitCompare::setSplit(double split)
{
    split_ = std::clamp(split, 0.0, 1.0);
    place();
}

void SplitCompare::retranslate()
{
    beforeTag_->setText(l10n::tr(QStringLiteral("Before")));
    afterTag_->setText(l10n::tr(QStringLiteral("After")));
    place();
}

// Needs the tags to have their final size. At width 800 and split 0.25, x is 200: the line covers
// pixels 199 and 200, the handle runs from 184 to 216, and an after tag 50 wide starts at 738.
void SplitCompare::place()
{
    after_->setGeometry(rect());
    before_->setGeometry(rect());
    const double x = width() * split_;
    before_->setClipX(x);
    line_->setGeometry(qRound(x) - 1, 0, kLineWidth, height());
    handle_->move(qRound(x - kHandleRadius), height() / 2 - kHandleRadius);
    beforeTag_->move(kTagInset, kTagInset);
    afterTag_->move(width() - kTagInset - afterTag_->width(), kTagInset);
}

void SplitCompare::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SplitCompare::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_ = event->position();
    // An empty lastDragAt_ marks the press as a possible tap.
    lastDragAt_.reset();
}

void SplitCompare::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressedAt_ || width() <= 0)
        return;
    if (!lastDragAt_) {
        // Small jitter must not turn a tap into a drag. Vertical movement counts towards this
        // distance too, though only the horizontal part moves the line.
        if ((event->position() - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        // Starting from the press point keeps the distance covered before the threshold.
        lastDragAt_ = *pressedAt_;
    }
    // The move is relative, so the line does not jump to the pointer: at width 400, a drag from
    // 100 to 120 takes a split of 0.5 to 0.55.
    setSplit(split_ + (event->position().x() - lastDragAt_->x()) / width());
    lastDragAt_ = event->position();
}

void SplitCompare::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    // No drag began, so this is a tap: at width 400, a release at 300 sets 0.75. After a drag the
    // split is already in place.
    if (!lastDragAt_ && width() > 0)
        setSplit(event->position().x() / width());
    pressedAt_.reset();
    lastDragAt_.reset();
}

} // namespace lumivare::ui
