/*
 * Builds and paints one look's card, and loads its thumbnail without blocking the UI thread.
 * setThumbnail() passes a new path and stamp to load(), which awaits the cache, has the JPEG
 * decoded off the thread and drops the result if the card is gone or has moved to another stamp.
 * Two animations write the numbers fade_ and border_ and ask for a repaint; paintEvent() only
 * reads them, together with the checked and hover states. A tap leaves the checked state as it was
 * and calls onTap; setSelected() is what changes it.
 */
#include "ui/panels/look_card.h"

#include "base/off_thread.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/long_press.h"
#include "ui/widgets/round_glyph_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include <QCoro/QCoroFuture>

namespace lumivare::ui {

namespace {

constexpr char32_t kCheckGlyph = 0xE5CA;
constexpr char32_t kCameraGlyph = 0xE412;
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr double kAspect = 1.08;
// Height of the name strip; the picture's rectangle and the delete button's place both subtract
// it.
constexpr int kNameHeight = 30;
constexpr qreal kRadius = 10;

// The dark label in a card's corner: a symbol and a short text in white.
class LookBadge : public QWidget {
public:
    LookBadge(char32_t codePoint, QString text, QWidget *parent) : QWidget(parent), text_(std::move(text))
    {
        setObjectName(QStringLiteral("look-badge"));
        // Presses and hovering pass through to the card, so the badge leaves no dead spot for
        // taps.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 2, 7, 2);
        row->setSpacing(3);
        auto *symbol = new QLabel(this);
        symbol->setPixmap(Glyph::pixmap(codePoint, 12, Qt::white));
        label_ = new QLabel(this);
        label_->setObjectName(QStringLiteral("look-badge-text"));
        QFont font = label_->font();
        font.setPointSizeF(10);
        label_->setFont(font);
        label_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        row->addWidget(symbol);
        row->addWidget(label_);
        connect(&l10n::Language::instance(), &l10n::Language::changed, this, [this] { retranslate(); });
        retranslate();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 153));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    // Starts from the untranslated text_ each time. The badge sits in no layout, so it has to fit
    // itself to the new text.
    void retranslate()
    {
        label_->setText(l10n::tr(text_));
        adjustSize();
    }

    QString text_;
    QLabel *label_;
};

} // namespace

// The parameter options has been moved from by the time the body runs, so everything below reads
// options_. Only a card with onDelete gets a delete button and a long press; for the others
// delete_ stays null.
LookCard::LookCard(ThumbnailCache &cache, Options options, Clock &clock, QWidget *parent)
    : QAbstractButton(parent), cache_(cache), options_(std::move(options)), fader_(new QVariantAnimation(this)),
      borderAnimation_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("look-card-") + options_.id);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred, QSizePolicy::PushButton));
    setName(options_.name);
    fader_->setDuration(200);
    connect(fader_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        fade_ = value.toDouble();
        update();
    });
    borderAnimation_->setDuration(150);
    connect(borderAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        border_ = value.toDouble();
        update();
    });
    // The card's checked state is the photo's: a tap asks for the look and the panel refreshes.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Qt has already flipped a checkable button when clicked arrives, so this flips it back.
        // Without it a tapped card would look selected even if the look was not applied.
        setChecked(!isChecked());
        // Releasing after a long press also arrives as a click. The flag swallows that one click,
        // so holding the card to reveal the delete button does not apply the look.
        if (pressedLong_) {
            pressedLong_ = false;
            return;
        }
        if (options_.onTap)
            options_.onTap();
    });
    if (options_.onDelete) {
        delete_ = new RoundGlyphButton(kCloseGlyph, 24, this);
        delete_->setObjectName(QStringLiteral("look-delete-") + options_.id);
        delete_->setCursor(Qt::PointingHandCursor);
        delete_->hide();
        connect(delete_, &QAbstractButton::clicked, this, [this] { options_.onDelete(); });
        new LongPress(
            *this,
            [this] {
                pressedLong_ = true;
                showDelete();
            },
            clock);
        auto retranslate = [this] { delete_->setToolTip(l10n::tr(QStringLiteral("Delete look"))); };
        connect(&l10n::Language::instance(), &l10n::Language::changed, delete_, retranslate);
        retranslate();
    }
}

// Keeps two forms of the name: options_.name as given, for painting and assistive technology, and
// the button text with its ampersands doubled. "Black & White" is stored as it is, while text()
// holds "Black && White".
void LookCard::setName(const QString &name)
{
    options_.name = name;
    // Shown as it is: no "&" becomes a shortcut mark.
    setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setAccessibleName(name);
    update();
}

// Returns early when nothing changes, so a panel refresh does not restart the border animation.
// The state is set first because animateBorder() picks its target from isChecked().
void LookCard::setSelected(bool selected)
{
    if (selected == isChecked())
        return;
    setChecked(selected);
    animateBorder();
}

void LookCard::setAuto(bool automatic)
{
    auto_ = automatic;
    auto *badge = findChild<QWidget *>(QStringLiteral("look-badge"), Qt::FindDirectChildrenOnly);
    // The badge is looked up by its object name, so a repeated true does not stack a second one.
    if (automatic && !badge) {
        badge = new LookBadge(kCameraGlyph, QStringLiteral("Auto"), this);
        badge->move(8, 8);
        badge->show();
    } else if (!automatic && badge) {
        badge->hide();
        badge->deleteLater();
    }
}

bool LookCard::deleteShown() const
{
    // isHidden() tells whether the button itself was hidden, so the answer holds even while the
    // card is not on screen; isVisible() would be false then.
    return delete_ && !delete_->isHidden();
}

// Reached only through the long press, which is set up together with delete_, so there is no null
// check. While the pointer is over the card the button stays visible after a second long press and
// goes when the pointer leaves.
void LookCard::showDelete()
{
    // A second long press hides the button again.
    heldOpen_ = !heldOpen_;
    delete_->setVisible(heldOpen_ || hovered_);
}

void LookCard::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    if (delete_)
        delete_->show();
    // Hovering does not alter the border's target width; it changes the edge colour, which the
    // repaint picks up.
    animateBorder();
}

void LookCard::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    if (delete_)
        delete_->setVisible(heldOpen_);
    animateBorder();
}

// Starts from the width drawn now, not from the old end value, so a change halfway does not jump:
// a card deselected at 1.6 runs from 1.6 to 1.0.
void LookCard::animateBorder()
{
    borderAnimation_->stop();
    borderAnimation_->setStartValue(border_);
    borderAnimation_->setEndValue(isChecked() ? 2.0 : 1.0);
    borderAnimation_->start();
    update();
}

void LookCard::setThumbnail(const QString &path, const QString &stamp, const Adjustments &adjustments)
{
    // The adjustments are not compared, so a change in them must come with a new stamp to be seen.
    if (path == path_ && stamp == stamp_)
        return;
    path_ = path;
    stamp_ = stamp;
    adjustments_ = adjustments;
    load();
}

void LookCard::load()
{
    QFuture<QByteArray> answer = cache_.get(path_, stamp_, adjustments_);
    // The lambda captures nothing and takes its data as parameters, because parameters are kept in
    // the coroutine's frame while captures would die with the temporary lambda at the first
    // suspension. The QPointer turns null if the card is deleted during a wait.
    [](QPointer<LookCard> self, QString stamp, QFuture<QByteArray> pending) -> QCoro::Task<> {
        QByteArray bytes;
        try {
            bytes = co_await pending;
        } catch (...) {
            // A failed render keeps what the card shows; the next stamp asks again.
            co_return;
        }
        if (!self || self->stamp_ != stamp || bytes.isEmpty())
            co_return;
        auto decoding = runOffThread([bytes] { return QImage::fromData(bytes, "JPEG"); });
        QImage image = co_await std::move(decoding);
        // Checked again, since the card may have been deleted or given a newer stamp during
        // decoding.
        if (!self || self->stamp_ != stamp || image.isNull())
            co_return;
        const bool first = self->image_.isNull();
        self->image_ = std::move(image);
        // Only the first picture fades in; later ones replace it at once, so an edit does not make
        // the card blink. fade_ is set to 0 by hand because it starts at 1.
        if (first) {
            self->fader_->setStartValue(0.0);
            self->fader_->setEndValue(1.0);
            self->fade_ = 0;
            self->fader_->start();
        }
        self->update();
    }(this, stamp_, std::move(answer));
}

// Width divided by the aspect, rounded: 150 / 1.08 = 138.9 gives 139.
int LookCard::heightForWidth(int width) const
{
    return static_cast<int>(std::lround(width / kAspect));
}

QSize LookCard::sizeHint() const
{
    return QSize(150, heightForWidth(150));
}

// Keeps the delete button in the picture's lower right corner, 6 px from the edge and above the
// name strip. The check mark takes the upper right corner and the badge the upper left.
void LookCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (delete_) {
        const QSize size = delete_->sizeHint();
        delete_->setGeometry(width() - size.width() - 6, height() - kNameHeight - size.height() - 6, size.width(),
                             size.height());
    }
}

void LookCard::paintEvent(QPaintEvent *)
{
    const StudioColors &colors = StudioTheme::of(this).colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QRectF picture(card.left(), card.top(), card.width(), card.height() - kNameHeight);
    QPainterPath clip;
    clip.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(clip, colors.panel);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(picture, colors.surface);
    // Intersecting keeps the rounded corners and also stops the picture at the name strip;
    // replacing the clip would lose the corners.
    painter.setClipRect(picture, Qt::IntersectClip);
    if (!image_.isNull()) {
        // Covers the area, cut at the longer side.
        const QSizeF scaled = QSizeF(image_.size()).scaled(picture.size(), Qt::KeepAspectRatioByExpanding);
        // Centres the enlarged picture. A 300 x 200 image in a 148 x 107 area scales to 160.5 x
        // 107, so 6.25 px are cut on the left and on the right.
        const QRectF target(picture.center().x() - scaled.width() / 2, picture.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.setOpacity(fade_);
        painter.drawImage(target, image_);
        painter.setOpacity(1);
    }
    painter.restore();

    // The name, one line, cut with an ellipsis.
    QFont font = this->font();
    font.setPointSizeF(11);
    if (isChecked())
        font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(isChecked() ? colors.accent : colors.text);
    const QRectF nameBox(card.left() + 8, picture.bottom(), card.width() - 16, kNameHeight);
    // Measured after the font is set, so the bold name of a selected card is cut at its own width.
    painter.drawText(nameBox, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(options_.name, Qt::ElideRight, int(nameBox.width())));

    // The border: wider and in the accent when selected, highlighted while hovered.
    QColor edge = isChecked() ? colors.accent : (hovered_ ? colors.textMuted : colors.line);
    painter.setPen(QPen(edge, border_));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the rectangle moves in by half the width to keep the whole
    // stroke inside the widget: 1 px in for a border of 2.
    painter.drawRoundedRect(QRectF(rect()).adjusted(border_ / 2, border_ / 2, -border_ / 2, -border_ / 2), kRadius,
                            kRadius);

    if (isChecked()) {
        const QRectF mark(card.right() - 28, card.top() + 6, 22, 22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawEllipse(mark);
        Glyph::paint(painter, mark.adjusted(4, 4, -4, -4), kCheckGlyph, colors.onAccent);
    }
}

} // namespace lumivare::ui
