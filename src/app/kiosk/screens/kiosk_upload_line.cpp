/*
 * Shows the progress of an upload as one of two blocks, of which one is visible at a time: a
 * finished line, or counts with a bar and a closing sentence. setCounts() stores new counts and
 * fill() turns them into texts, colours and the bar's fraction. restyle() sets fonts and the glyph
 * from the theme and then calls fill() again, because the counts carry their warning colour inside
 * their rich text. A change of language runs fill() too.
 */
#include "kiosk/screens/kiosk_upload_line.h"

#include "kiosk/controls/kiosk_type.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr char32_t kDoneGlyph = 0xE2BF;
constexpr int kDoneGlyphSize = 26;
constexpr int kDoneGap = 10;
constexpr int kProgressApart = 8;
constexpr qreal kTextSize = 20;
constexpr qreal kBarRadius = 4;
// The line breaks only after a separator, never inside a part.
const QString kSeparator = QStringLiteral("&nbsp;&nbsp;·&nbsp; ");

// The text is escaped because the label reads it as rich text; a "<" in a translation would
// otherwise start a tag.
QString part(const QString &text)
{
    return QStringLiteral("<span style=\"white-space:nowrap\">%1</span>").arg(text.toHtmlEscaped());
}

// Both values go in through one arg() call, so a "%1" within the text is not taken for a
// placeholder. HexRgb leaves out the alpha, giving for example #1e9e4a.
QString coloured(const QString &text, const QColor &color)
{
    return QStringLiteral("<b style=\"color:%1; white-space:nowrap\">%2</b>")
        .arg(color.name(QColor::HexRgb), text.toHtmlEscaped());
}

} // namespace

KioskUploadBar::KioskUploadBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kiosk-qr-uploads-bar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KioskUploadBar::setFraction(qreal fraction)
{
    // Clamped, so a count that runs past the total cannot draw beyond the bar.
    fraction_ = std::clamp<qreal>(fraction, 0, 1);
    update();
}

void KioskUploadBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::StudioTheme::colors(this).line);
    painter.drawRoundedRect(QRectF(rect()), kBarRadius, kBarRadius);
    if (fraction_ <= 0)
        return;
    painter.setBrush(QColor::fromRgba(KioskUploadLine::kDoneColor));
    // The fill is at least as wide as the bar is high, so its ends stay round: 1 % of a bar 400
    // wide would be 4, and 8 is drawn. A fraction of 0 has already returned above and shows no
    // fill at all.
    painter.drawRoundedRect(QRectF(0, 0, std::max<qreal>(height(), width() * fraction_), height()), kBarRadius,
                            kBarRadius);
}

// Members are initialised in the order the class declares them, not in the order of this list.
// done_ and progress_ must stay declared before the labels and the bar that take them as parents.
KioskUploadLine::KioskUploadLine(QWidget *parent)
    : QWidget(parent), done_(new QWidget(this)), doneIcon_(new QLabel(done_)), doneText_(new QLabel(done_)),
      progress_(new QWidget(this)), parts_(new QLabel(progress_)), bar_(new KioskUploadBar(progress_)),
      later_(new QLabel(progress_))
{
    setObjectName(QStringLiteral("kiosk-qr-uploads"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    done_->setObjectName(QStringLiteral("kiosk-qr-uploads-done"));
    doneRow_ = new QHBoxLayout(done_);
    doneRow_->setContentsMargins(0, 0, 0, 0);
    doneRow_->setSpacing(kDoneGap);
    doneIcon_->setFixedSize(kDoneGlyphSize, kDoneGlyphSize);
    doneText_->setTextFormat(Qt::PlainText);
    doneRow_->addWidget(doneIcon_, 0, Qt::AlignVCenter);
    doneRow_->addWidget(doneText_, 0, Qt::AlignVCenter);
    doneRow_->addStretch(1);
    column->addWidget(done_);

    progress_->setObjectName(QStringLiteral("kiosk-qr-uploads-progress"));
    auto *progressColumn = new QVBoxLayout(progress_);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->setSpacing(kProgressApart);
    parts_->setObjectName(QStringLiteral("kiosk-qr-uploads-counts"));
    parts_->setTextFormat(Qt::RichText);
    parts_->setWordWrap(true);
    later_->setObjectName(QStringLiteral("kiosk-qr-uploads-later"));
    later_->setWordWrap(true);
    later_->setTextFormat(Qt::PlainText);
    progressColumn->addWidget(parts_);
    progressColumn->addWidget(bar_);
    progressColumn->addWidget(later_);
    column->addWidget(progress_);

    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskUploadLine::fill);
    restyle();
    // restyle() returns early where no theme is found, so the texts are filled here in any case.
    fill();
}

// The place of the glyph in the row tells the current state: index 0 means left, index 1 means
// that a stretch stands before it. Calling this twice with the same value therefore adds or
// removes nothing the second time.
void KioskUploadLine::setCentred(bool centred)
{
    const Qt::Alignment side = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    parts_->setAlignment(side);
    later_->setAlignment(side);
    // A stretch before the glyph as well as after the text centres the pair.
    if (centred && doneRow_->indexOf(doneIcon_) == 0)
        doneRow_->insertStretch(0, 1);
    else if (!centred && doneRow_->indexOf(doneIcon_) == 1)
        delete doneRow_->takeAt(0);
}

void KioskUploadLine::setCounts(const UploadCounts &counts)
{
    // Equal counts leave the labels untouched, so frequent updates cost no new layout.
    if (counts == counts_)
        return;
    counts_ = counts;
    fill();
}

// Rebuilds every text from counts_. With 12 of 12 uploaded the finished line shows; with 3 of 12
// the counts show and the bar stands at 0.25. With no shots at all allDone() is false, so the
// counts show, but without a bar.
void KioskUploadLine::fill()
{
    const bool done = allDone(counts_);
    done_->setVisible(done);
    progress_->setVisible(!done);
    const auto n = [](qint64 value) { return l10n::TrArgs{{QStringLiteral("n"), value}}; };
    doneText_->setText(l10n::tr(QStringLiteral("All {n} photos are on the page."), n(counts_.shots)));

    // Without a theme a fixed dark yellow stands in, since fill() also runs from the constructor,
    // where a theme may not be found yet.
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    const QColor warn = theme ? theme->colors.warn : QColor(Qt::darkYellow);
    QStringList parts{
        part(l10n::tr(QStringLiteral("{n} photos taken"), n(counts_.shots))),
        coloured(l10n::tr(QStringLiteral("{n} on Drive"), n(counts_.uploaded)), QColor::fromRgba(kDoneColor))};
    if (counts_.uploading > 0)
        parts.append(part(l10n::tr(QStringLiteral("{n} uploading"), n(counts_.uploading))));
    if (counts_.failed > 0)
        parts.append(coloured(l10n::tr(QStringLiteral("{n} failed, retrying"), n(counts_.failed)), warn));
    parts_->setText(parts.join(kSeparator));
    bar_->setVisible(counts_.shots > 0);
    // The test keeps the division from running with 0 shots.
    bar_->setFraction(counts_.shots > 0 ? qreal(counts_.uploaded) / qreal(counts_.shots) : 0);
    later_->setText(l10n::tr(
        QStringLiteral("The rest keep uploading after you leave; they appear on the page within a few minutes.")));
}

void KioskUploadLine::restyle()
{
    if (!ui::StudioTheme::find(this))
        return;
    ui::TextStyle text = KioskType::body(this);
    text.size = kTextSize;
    ui::applyTextStyle(*doneText_, text);
    ui::applyTextStyle(*parts_, text);
    ui::applyTextStyle(*later_, KioskType::small(this));
    // Drawn for the pixel ratio of the screen so that it stays sharp on dense displays.
    doneIcon_->setPixmap(
        ui::Glyph::pixmap(kDoneGlyph, kDoneGlyphSize, QColor::fromRgba(kDoneColor), devicePixelRatioF()));
    fill();
}

// The theme is looked up from where the widget stands, so a new parent can bring another one. The
// base class handles the event first, and its result is returned unchanged.
bool KioskUploadLine::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        restyle();
    return handled;
}

} // namespace lumivare
