/*
 * Three labels made to lie over other content without taking its mouse input. The countdown shows
 * a bare number, while the other two fetch their text again whenever the language changes. The tag
 * also resizes itself to its text, and the drop hint derives its style sheet from the theme and
 * rebuilds it when style, palette or parent change.
 */
#include "ui/home/canvas_layers.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>

namespace lumivare::ui {

namespace {

// Mouse events go to whatever lies beneath the layer, and the layer cannot take the keyboard
// focus.
void passPointer(QWidget *layer)
{
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    layer->setFocusPolicy(Qt::NoFocus);
}

} // namespace

CountdownLayer::CountdownLayer(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("countdown"));
    passPointer(this);
    setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPixelSize(kPixelSize);
    big.setBold(true);
    setFont(big);
    setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
    // With no offset the blur surrounds the digits evenly, setting the white off against bright
    // content. The label takes ownership of the effect.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, qRound(0.54 * 255)));
    setGraphicsEffect(shadow);
}

// Shows the value as it comes, zero and negative numbers included; a repeated value leaves the
// label alone.
void CountdownLayer::setSeconds(int seconds)
{
    const QString text = QString::number(seconds);
    if (this->text() != text)
        setText(text);
}

OriginalTag::OriginalTag(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("original-tag"));
    passPointer(this);
    QFont small = font();
    small.setPixelSize(11);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    setFont(small);
    setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 60%); border-radius: 4px;"
                                 " padding: 4px 8px; }"));
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &OriginalTag::retranslate);
    retranslate();
}

void OriginalTag::retranslate()
{
    setText(l10n::tr(QStringLiteral("ORIGINAL")));
    // The text's width differs between languages, so the label is fitted again after each change;
    // its position stays as it was.
    adjustSize();
}

void OriginalTag::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A new font changes the space the text needs just as a new text does.
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

DropHint::DropHint(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("drop-hint"));
    passPointer(this);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &DropHint::retranslate);
    retranslate();
    restyle();
}

void DropHint::retranslate()
{
    setText(l10n::tr(QStringLiteral("Drop photos to import")));
}

void DropHint::restyle()
{
    // Without a theme there are no colours to use, so the hint stays unstyled until a later event,
    // such as being given a parent, calls this again.
    if (restyling_ || !StudioTheme::find(this))
        return;
    // setStyleSheet() sends a StyleChange that comes back here through changeEvent(); the flag
    // ends that nested call.
    restyling_ = true;
    const StudioColors &colors = StudioTheme::colors(this);
    QColor fill = colors.accent;
    fill.setAlphaF(0.12f);
    // The selector matches the object name set in the constructor, so the two must change
    // together. %1 fills both the border and the text colour.
    const QString sheet = QStringLiteral("QLabel#drop-hint { border: 2px solid %1; border-radius: 16px;"
                                         " background: rgba(%2, %3, %4, 12%); color: %1; font-size: 18px;"
                                         " font-weight: 600; }")
                              .arg(colors.accent.name())
                              .arg(fill.red())
                              .arg(fill.green())
                              .arg(fill.blue());
    // Skipping an identical sheet avoids another round of style events when nothing has changed.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    restyling_ = false;
}

void DropHint::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

} // namespace lumivare::ui
