/*
 * Builds the two notices that take the live picture's place: one with fixed texts for a camera
 * that cannot shoot, one that explains a live view error. The labels take their colours from the
 * parent once, at construction, while the first notice's frame and icon look the theme up again
 * later. For the second, setError() shows the raw error and, where hint() knows a phrase in it, a
 * line for the staff.
 */
#include "kiosk/screens/kiosk_shooting_notices.h"

#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <array>
#include <vector>

namespace lumivare {

namespace {

constexpr char32_t kNoCameraGlyph = 0xF1A8;
constexpr int kNoCameraGlyphSize = 30;

// Wrapping lets long translations break instead of widening the notice.
QLabel *line(QWidget *parent, qreal size, const QColor &colour, const QString &key = {})
{
    QLabel *label = shootingLabel(parent, size, QFont::Normal, colour, key);
    label->setWordWrap(true);
    return label;
}

const ui::StudioColors &coloursAt(const QWidget *place)
{
    // Static because the function returns a reference: a local fallback would be gone before the
    // caller reads it.
    static const ui::StudioColors fallback{};
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : fallback;
}

} // namespace

// `onDark` is fixed at construction. It selects white texts and a translucent black ground in
// place of the theme's text and panel colours; the warning colour of icon and frame is the theme's
// in both cases.
NoCameraNotice::NoCameraNotice(bool onDark, QWidget *parent) : QWidget(parent), onDark_(onDark), icon_(new QLabel(this))
{
    setObjectName(QStringLiteral("kiosk-no-camera"));
    const ui::StudioColors &colours = coloursAt(parent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(12);
    paintIcon();
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    QColor muted = Qt::white;
    muted.setAlphaF(0.7);
    QLabel *first = line(this, 20, onDark ? QColor(Qt::white) : colours.text);
    first->setText(l10n::tr(QStringLiteral("The camera is not connected. Please ask the staff for help.")));
    QLabel *second = line(this, 15, onDark ? muted : colours.textMuted);
    second->setText(l10n::tr(QStringLiteral("Staff: half-press the shutter button to wake the camera.")));
    texts->addWidget(first);
    texts->addWidget(second);
    row->addLayout(texts, 1);
}

void NoCameraNotice::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &colours = coloursAt(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.warn, 2));
    painter.setBrush(onDark_ ? QColor(0, 0, 0, 153) : colours.panel);
    // Inset by half the 2 px pen, so the whole frame stays inside the widget: at a width of 300
    // the path runs from 1 to 299 and the stroke from 0 to 300.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
}

void NoCameraNotice::paintIcon()
{
    // The colour is baked into the pixmap, so a new theme reaches the icon only when this runs
    // again.
    icon_->setPixmap(ui::Glyph::pixmap(kNoCameraGlyph, kNoCameraGlyphSize, coloursAt(this).warn));
}

void NoCameraNotice::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Either event can bring the notice under another theme: its style changes, or it moves to
    // another parent.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        paintIcon();
}

void NoCameraNotice::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Catches a theme that was set before the notice is shown without either of the events above.
    paintIcon();
}

// Leaves the three labels empty; setError() has to fill them before the notice is shown.
NoLivePictureNotice::NoLivePictureNotice(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("no-live-picture"));
    const ui::StudioColors &colours = coloursAt(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 0, 32, 0);
    column->setSpacing(8);
    first_ = line(this, 20, colours.textMuted);
    fix_ = line(this, 17, colours.warn, QStringLiteral("no-live-picture-fix"));
    raw_ = line(this, 13, colours.textMuted);
    for (QLabel *label : {first_, fix_, raw_}) {
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
}

// Can be called again for each new error. The fix line is hidden when there is no hint, and the
// column then closes the gap, as a layout skips hidden widgets. The error itself is shown
// untranslated in the smallest line.
void NoLivePictureNotice::setError(const QString &error)
{
    first_->setText(l10n::tr(QStringLiteral("No live picture. Shoot with the button below.")));
    const std::optional<QString> fix = hint(error);
    fix_->setVisible(fix.has_value());
    if (fix)
        fix_->setText(l10n::tr(QStringLiteral("Staff: {fix}"), {{QStringLiteral("fix"), *fix}}));
    raw_->setText(error);
}

// Looks for known phrases anywhere in the text, whatever its case. The first entry that matches
// wins, so the order of the table counts: "Card protected, battery low" gives the advice on the
// card's switch, not the one on charging.
std::optional<QString> NoLivePictureNotice::hint(const QString &error)
{
    struct Fix {
        std::vector<const char *> phrases;
        const char *fix;
    };
    // Phrases must be written in lower case, because only the error text is lowered before the
    // search. The fixes are English keys that are translated on return, so changing their wording
    // here also changes the key. The array's size has to grow with a new entry.
    static const std::array<Fix, 8> fixes = {{
        {{"p/a/s/m"}, "Turn the camera's mode dial to P, A, S or M (not AUTO or a scene mode)."},
        {{"no card", "card error", "card unformatted"},
         "Put a memory card in the camera (formatted in the camera), or set it to shoot without a card."},
        {{"card protected"}, "Unlock the memory card (the small switch on its side)."},
        {{"battery"}, "Charge the battery or use the mains adapter."},
        {{"temperature"}, "The camera is too hot: turn it off for a few minutes."},
        {{"mirror-up", "fully pressed", "shooting operation"},
         "Release the shutter button and turn mirror-up off, then try again."},
        {{"sdram"}, "The camera is still saving a photo: wait a moment."},
        {{"not supported"},
         "This camera does not send live view over USB. Add an HDMI capture card: an HDMI cable from the camera to the "
         "card, the card into the computer, and turn on HDMI live view in Settings."},
    }};
    const QString lower = error.toLower();
    for (const Fix &entry : fixes)
        for (const char *phrase : entry.phrases)
            if (lower.contains(QLatin1String(phrase)))
                return l10n::tr(QString::fromUtf8(entry.fix));
    return std::nullopt;
}

} // namespace lumivare
