/*
 * Draws the start screen from a single animation value, or clears the way for a message when the
 * start fails. setProgress stores the value and asks for a repaint; paintEvent turns it into a
 * SplashFrame and computes the layout afresh, so no geometry is kept between paints. setError
 * switches between the two looks: while an error is held, the child label shows the text and
 * paintEvent stops after the white background.
 */
#include "ui/splash/splash_view.h"

#include "l10n/tr.h"
#include "ui/brand/lumivare_wordmark.h"
#include "ui/brand/mark_painter.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivare::ui {

namespace {

// t mapped linearly onto the interval: 0 before it, 1 after it.
qreal interval(qreal t, qreal begin, qreal end)
{
    // The bounds must differ, since their distance is the divisor. With t = 0.575 over 0.35..0.8
    // this is 0.225 / 0.45 = 0.5.
    return std::clamp((t - begin) / (end - begin), 0.0, 1.0);
}

} // namespace

SplashFrame SplashFrame::at(qreal t)
{
    SplashFrame frame;
    frame.markProgress = interval(t, 0, 0.45);
    // Starts at 0.35, before the mark is complete at 0.45, so the two phases overlap. At t = 0.575
    // the eased value is 0.5, which gives a mark of 80 pixels, a gap of 8 and half of the word.
    frame.open = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(interval(t, 0.35, 0.8));
    frame.markSide = 96 - 32 * frame.open;
    frame.gap = 16 * frame.open;
    frame.wordOpacity = frame.open;
    frame.wordWidthFactor = frame.open;
    return frame;
}

Splash::Splash(QWidget *parent) : QWidget(parent), errorLabel_(new QLabel(this))
{
    setObjectName(QStringLiteral("splash"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor::fromRgba(kInk));
    setPalette(colours);

    errorLabel_->setObjectName(QStringLiteral("splash-error"));
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setWordWrap(true);
    errorLabel_->setMargin(32);
    errorLabel_->setStyleSheet(QStringLiteral("color: #111214; background: transparent;"));
    errorLabel_->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(errorLabel_); // the full width, so the text wraps only where it must
}

void Splash::setProgress(qreal t)
{
    if (t == progress_)
        return;
    progress_ = t;
    // While an error shows, the value is stored without a repaint, because paintEvent does not
    // read it then.
    if (!error_)
        update();
}

void Splash::setError(std::optional<QString> error)
{
    error_ = std::move(error);
    errorLabel_->setVisible(error_.has_value());
    // Must follow the assignment above: it builds the label text from error_, or clears the label
    // when there is none.
    retranslate();
    update();
}

void Splash::retranslate()
{
    if (!error_) {
        errorLabel_->clear();
        return;
    }
    // An error that is present but empty still counts as a failure and gets a general text.
    const QString text = error_->isEmpty() ? l10n::tr("Unknown error") : *error_;
    errorLabel_->setText(l10n::tr("Lumivare could not start:\n{error}", {{"error", text}}));
}

void Splash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (error_)
        return;

    const SplashFrame frame = SplashFrame::at(progress_);
    const QSizeF word = LumivareWordmark::measure(kWordSize);
    const qreal shownWord = word.width() * frame.wordWidthFactor;
    // The row grows with the visible part of the word, so mark and word stay centred together. At
    // the start it is just the 96-pixel mark.
    const QSizeF row(frame.markSide + frame.gap + shownWord, std::max(frame.markSide, word.height()));
    const QPointF origin((width() - row.width()) / 2, (height() - row.height()) / 2);
    const QColor ink = QColor::fromRgba(kInk);

    painter.save();
    painter.translate(origin.x(), origin.y() + (row.height() - frame.markSide) / 2);
    LumivareMarkPainter(ink, frame.markProgress).paint(painter, QSizeF(frame.markSide, frame.markSide));
    painter.restore();

    if (shownWord <= 0)
        return;
    const QPointF wordAt(origin.x() + frame.markSide + frame.gap, origin.y() + (row.height() - word.height()) / 2);
    painter.save();
    // The word is painted at full size and cut at its right edge, so its letters are uncovered
    // rather than squeezed. The clip is in widget coordinates, which holds because the restore
    // above undid the mark's translation.
    painter.setClipRect(QRectF(wordAt.x(), 0, shownWord, height()));
    painter.setOpacity(frame.wordOpacity);
    LumivareWordmark::paint(painter, wordAt, kWordSize, ink);
    painter.restore();
}

} // namespace lumivare::ui
