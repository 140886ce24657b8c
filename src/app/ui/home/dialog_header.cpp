/*
 * Lays out an icon, a stretching title and a close button, and keeps them in step with language
 * and theme. The two follow separate paths: the Language signal leads to retranslate(), widget
 * change events lead to restyle(). Closing is left to the callback given by the dialog that owns
 * the header.
 */
#include "ui/home/dialog_header.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lumivare::ui {

namespace {

constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr int kIconSize = 22;
constexpr int kCloseSize = 36;

} // namespace

// The title is kept untranslated in title_, so that each language change translates from the
// source text and not from an earlier translation.
DialogHeader::DialogHeader(char32_t codePoint, QString title, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), codePoint_(codePoint), title_(std::move(title)), icon_(new QLabel(this)),
      titleLabel_(new QLabel(this)), close_(new QPushButton(this))
{
    setObjectName(QStringLiteral("dialog-header"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(10);
    icon_->setObjectName(QStringLiteral("dialog-header-icon"));
    icon_->setFixedSize(kIconSize, kIconSize);
    titleLabel_->setObjectName(QStringLiteral("dialog-header-title"));
    close_->setObjectName(QStringLiteral("dialog-close"));
    close_->setProperty("variant", QStringLiteral("text"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setFixedSize(kCloseSize, kCloseSize);
    close_->setIconSize(QSize(20, 20));
    // The style sheet's side padding would leave no room for the icon in a square button.
    close_->setStyleSheet(QStringLiteral("QPushButton { padding: 0; min-height: 0; }"));
    // The callback moves into the connection and lives as long as it does. An empty one is
    // allowed: the button then does nothing.
    connect(close_, &QPushButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    row->addWidget(icon_);
    row->addWidget(titleLabel_, 1);
    row->addWidget(close_);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &DialogHeader::retranslate);
    retranslate();
    restyle();
}

void DialogHeader::retranslate()
{
    titleLabel_->setText(l10n::tr(title_));
    close_->setToolTip(l10n::tr(QStringLiteral("Close")));
}

// Does nothing until a theme can be found. The flag turns away a nested call, should one of the
// setters bring a change event back here.
void DialogHeader::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    icon_->setPixmap(Glyph::pixmap(codePoint_, kIconSize, theme->colors.text, devicePixelRatioF()));
    TextStyle title = theme->text.titleMedium;
    title.weight = 600;
    title.color = theme->colors.text;
    applyTextStyle(*titleLabel_, title);
    close_->setIcon(Glyph::icon(kCloseGlyph, 20, theme->colors.textMuted));
    restyling_ = false;
}

void DialogHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A header built before it has a themed ancestor gets its colours and icons here, once it or
    // its parent is placed.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

} // namespace lumivare::ui
