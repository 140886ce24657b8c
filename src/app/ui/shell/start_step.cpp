/*
 * Draws one checklist row whose widgets are created once and refilled by show(). The face passed
 * in is stored, and restyle() derives the icon and colours from it, so a theme change can repaint
 * the row without the caller. The rounded card behind the widgets is painted by hand from the
 * current theme.
 */
#include "ui/shell/start_step.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/wrapped_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kDoneGlyph = 0xE86C;    // check_circle
constexpr char32_t kWarningGlyph = 0xE002; // warning
constexpr char32_t kToDoGlyph = 0xE836;    // radio_button_unchecked

} // namespace

// The callback moves into the click handler and may be empty, in which case a click does nothing.
// The warning and the button stay hidden until a face asks for them.
StartStep::StartStep(const QString &key, std::function<void()> onAction, QWidget *parent)
    : QFrame(parent), icon_(new QLabel(this)), title_(wrappedLabel(this, QStringLiteral("step-title"), Qt::PlainText)),
      detail_(wrappedLabel(this, QStringLiteral("step-detail"), Qt::PlainText)),
      warning_(wrappedLabel(this, QStringLiteral("step-warning-text"), Qt::PlainText)), action_(new QPushButton(this))
{
    setObjectName(key);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    icon_->setFixedSize(kIcon, kIcon);
    row->addWidget(icon_, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title_);
    texts->addWidget(detail_);
    texts->addWidget(warning_);
    row->addLayout(texts, 1);

    action_->setObjectName(QStringLiteral("step-action"));
    action_->setCursor(Qt::PointingHandCursor);
    row->addWidget(action_, 0, Qt::AlignVCenter);
    connect(action_, &QPushButton::clicked, this, [onAction = std::move(onAction)] {
        if (onAction)
            onAction();
    });
    warning_->hide();
    action_->hide();
    restyle();
}

void StartStep::show(const Face &face)
{
    // Stored first because warns() and restyle() below read face_ and not the argument.
    face_ = face;
    title_->setText(face.title);
    detail_->setText(face.detail);
    warning_->setText(face.warning.value_or(QString()));
    // Presence decides, not the text: a warning holding an empty string is still shown and still
    // turns a done step's icon.
    warning_->setVisible(face.warning.has_value());
    action_->setText(face.action);
    action_->setEnabled(face.actionEnabled);
    action_->setVisible(!face.action.isEmpty());
    // Tests and the screen reader find the warning by its key.
    icon_->setObjectName(warns() ? QStringLiteral("step-warning") : QStringLiteral("step-icon"));
    restyle();
}

void StartStep::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    restyling_ = true;
    const StudioColors &colors = theme->colors;
    // Three outcomes: not done gives the open circle in the warning colour, even if a warning is
    // set; done with a warning gives the warning sign in that same colour; done without one gives
    // the check mark in the ok colour.
    const char32_t glyph = !face_.done ? kToDoGlyph : warns() ? kWarningGlyph : kDoneGlyph;
    const QColor &tint = face_.done && !warns() ? colors.ok : colors.warn;
    // The pixel ratio keeps the icon sharp on scaled screens.
    icon_->setPixmap(Glyph::pixmap(glyph, kIcon, tint, devicePixelRatioF()));

    TextStyle title = theme->text.titleMedium;
    title.weight = 600;
    title.color = colors.text;
    applyTextStyle(*title_, title);
    TextStyle detail = theme->text.bodyMedium;
    detail.color = colors.textMuted;
    applyTextStyle(*detail_, detail);
    TextStyle warning = theme->text.bodyMedium;
    warning.color = colors.warn;
    applyTextStyle(*warning_, warning);
    // paintEvent() reads the line and surface colours itself, so the card needs a repaint as well.
    update();
    restyling_ = false;
}

void StartStep::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme->colors.line, 1));
    painter.setBrush(theme->colors.surface);
    // A 1 pixel pen is centred on its path. Moving each edge in by half a pixel puts the outline
    // of a 100 pixel wide row at 0.5 and 99.5, so it covers whole pixels and is not clipped at the
    // border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void StartStep::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

} // namespace lumivare::ui
