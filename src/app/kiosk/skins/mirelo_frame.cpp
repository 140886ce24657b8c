/*
 * Holds the pieces around a screen's content: the language switch, the page border, a single icon
 * and the powered-by line. A tap on the switch goes to the controller, and the two sides are
 * redrawn when the app language reports a change, so the switch follows the language however it
 * was changed. Colours are looked up at paint time, from the theme found at the widget or else the
 * light set.
 */
#include "kiosk/skins/mirelo_frame.h"

#include "kiosk/session/kiosk_controller.h"
#include "kiosk/skins/mirelo_caps.h"
#include "kiosk/skins/skin_text.h"
#include "l10n/language.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kSideSize = 13;
constexpr int kSidePadAcross = 14;
constexpr int kSidePadUpDown = 7;
constexpr qreal kPoweredSize = 11;

ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// One side of the switch: the accent behind it while its language is in force.
class LanguageSide : public QAbstractButton {
public:
    LanguageSide(const QString &label, QWidget *parent) : QAbstractButton(parent)
    {
        setText(label);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

    // The enabled flag doubles as the mark for the language in force: paintEvent reads it back to
    // choose the accent fill, so there is no separate field to keep in step.
    void setCurrent(bool current)
    {
        // The language in force takes no taps.
        setEnabled(!current);
        setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(mireloCaps(this, kSideSize).font());
        // Text sizes are rounded up before the padding is added: a label 20.3 wide gives 21 + 28 =
        // 49.
        return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * kSidePadAcross,
                int(std::ceil(metrics.height())) + 2 * kSidePadUpDown};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::StudioColors colours = coloursAt(this);
        const bool current = !isEnabled();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colours.accent);
            // Half the height as radius makes the ends fully round at any size.
            painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        painter.setFont(mireloCaps(this, kSideSize).font());
        painter.setPen(current ? colours.onAccent : colours.text);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

MireloLanguageSwitch::MireloLanguageSwitch(KioskController &kiosk, QWidget *parent) : QWidget(parent), kiosk_(kiosk)
{
    // Keeps a surrounding layout from stretching the switch beyond its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // Inside the border, with the shadow's room at the right and the bottom.
    row->setContentsMargins(3, 3, 3 + kShadow, 3 + kShadow);
    row->setSpacing(2);
    // The languages by their own short names, the same in every language.
    vi_ = new LanguageSide(QStringLiteral("VI"), this);
    en_ = new LanguageSide(QStringLiteral("EN"), this);
    vi_->setObjectName(QStringLiteral("kiosk-lang-vi"));
    en_->setObjectName(QStringLiteral("kiosk-lang-en"));
    row->addWidget(vi_);
    row->addWidget(en_);
    // The click does not mark the side itself; that waits for the changed signal connected below.
    connect(vi_, &QAbstractButton::clicked, this, [this] { kiosk_.setLanguage(l10n::AppLanguage::vi); });
    connect(en_, &QAbstractButton::clicked, this, [this] { kiosk_.setLanguage(l10n::AppLanguage::en); });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &MireloLanguageSwitch::refresh);
    // The signal tells of later changes only, so the state at the start is read here.
    refresh();
}

void MireloLanguageSwitch::refresh()
{
    // Any language other than Vietnamese marks the EN side, so exactly one side is current.
    const bool vietnamese = l10n::Language::instance().isVietnamese();
    // The cast holds because the constructor puts a LanguageSide in both fields. They have the
    // base type since that class is local to this source file.
    static_cast<LanguageSide *>(vi_)->setCurrent(vietnamese);
    static_cast<LanguageSide *>(en_)->setCurrent(!vietnamese);
}

void MireloLanguageSwitch::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the border is taken off all sides to keep the stroke inside, and the shadow's 2 off the
    // right and bottom. At a width of 100 the box runs from 0.75 to 97.25, and its shadow ends at
    // 99.25.
    const QRectF box =
        QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2 - kShadow, -kBorder / 2 - kShadow);
    const qreal radius = box.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.accent);
    // The shadow goes first, so the box covers all but its right and lower edge.
    painter.drawRoundedRect(box.translated(kShadow, kShadow), radius, radius);
    painter.setPen(QPen(colours.accent, kBorder));
    painter.setBrush(colours.surface);
    painter.drawRoundedRect(box, radius, radius);
}

MireloPageFrame::MireloPageFrame(QWidget *content, QMargins padding, QWidget *parent)
    : QWidget(parent), content_(content)
{
    auto *column = new QVBoxLayout(this);
    // The border is rounded up to 2, so the content starts 20 plus the padding from the edge and
    // stays clear of the line.
    const int edge = kInset + int(std::ceil(kBorder));
    column->setContentsMargins(padding + QMargins(edge, edge, edge, edge));
    // The layout makes the content a child of the frame. Unlike the card, this constructor has no
    // check for null.
    column->addWidget(content_);
}

void MireloPageFrame::paintEvent(QPaintEvent *)
{
    QColor line = coloursAt(this).accent;
    line.setAlphaF(kShare);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(line, kBorder));
    painter.setBrush(Qt::NoBrush);
    // The pen's centre line lies at 18.75, so the stroke covers 18 to 19.5, within the 20 kept
    // free by the layout.
    const qreal in = kInset + kBorder / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(in, in, -in, -in), kRadius, kRadius);
}

// The colour is given as a plain function of the palette and called at each paint, so the icon
// follows a theme change. A null function means the text colour. The icon ignores the mouse, so
// taps reach what lies under it.
MireloGlyph::MireloGlyph(char32_t glyph, int size, ColourOf colour, QWidget *parent)
    : QWidget(parent), glyph_(glyph), colour_(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size, size);
}

void MireloGlyph::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::Glyph::paint(painter, QRectF(rect()), glyph_, colour_ ? colour_(colours) : colours.text);
}

// Passes functions instead of finished styles, so a style can be worked out for the widget handed
// to them. The two differ in weight alone, 400 and 600.
QWidget *mireloPoweredBy(QWidget *parent)
{
    return poweredByLine([](const QWidget *place) { return mireloCaps(place, kPoweredSize, 400); },
                         [](const QWidget *place) { return mireloCaps(place, kPoweredSize, 600); }, parent);
}

} // namespace lumivare
