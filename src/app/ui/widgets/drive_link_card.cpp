/*
 * Builds a column of QR code, caption, link text and copy button, then keeps it current by three
 * separate paths. A new link goes to the code and the text, a language change sets the words
 * again, and a style or palette change sets fonts, colours and the icon again. The widgets are
 * created once and updated in place.
 */
#include "ui/widgets/drive_link_card.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/qr_view.h"
#include "ui/widgets/selectable_text.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/widgets_log.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kCopyGlyph = 0xE14D; // content_copy
constexpr int kLinkTextSize = 12;

} // namespace

// The strings are moved into the members, so the body must read link_ and not the parameter. The
// clock is kept by reference and must outlive the card.
DriveLinkCard::DriveLinkCard(QString link, QString name, QString caption, Clock &clock, QWidget *parent)
    : QWidget(parent), link_(std::move(link)), name_(std::move(name)), caption_(std::move(caption)), clock_(clock)
{
    setObjectName(QStringLiteral("drive-link-card"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("folder-qr"));
    // A plain child widget does not fill its own background, so without this the white palette
    // would not show around the code.
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(kQrMargin, kQrMargin, kQrMargin, kQrMargin);
    qr_ = new QrView(link_, kQrSize, Qt::black, Qt::white, 0, box);
    boxLayout->addWidget(qr_);
    column->addWidget(box, 0, Qt::AlignHCenter);

    captionLabel_ = new QLabel(this);
    captionLabel_->setObjectName(QStringLiteral("folder-caption"));
    captionLabel_->setAlignment(Qt::AlignCenter);
    captionLabel_->setWordWrap(true);
    column->addWidget(captionLabel_);

    linkText_ = new SelectableText(this);
    linkText_->setObjectName(QStringLiteral("folder-link"));
    linkText_->setTextAlignment(Qt::AlignHCenter);
    linkText_->setText(link_);
    column->addWidget(linkText_);

    copy_ = new QPushButton(this);
    copy_->setObjectName(QStringLiteral("folder-copy"));
    copy_->setCursor(Qt::PointingHandCursor);
    // The theme's sheet sets a button's height (inside its 1-pixel border); this one is taller.
    copy_->setStyleSheet(QStringLiteral("QPushButton { min-height: %1px; max-height: %1px; }").arg(kButtonHeight - 2));
    copy_->setIconSize(QSize(18, 18));
    column->addWidget(copy_);
    connect(copy_, &QPushButton::clicked, this, &DriveLinkCard::copyLink);

    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &DriveLinkCard::retranslate);
    retranslate();
    restyle();
}

// The code, the text and link_ must change together, as copyLink reads link_ when clicked. The
// name is only stored; no widget here shows it.
void DriveLinkCard::setLink(const QString &link, const QString &name)
{
    link_ = link;
    name_ = name;
    qr_->setText(link);
    linkText_->setText(link);
}

void DriveLinkCard::copyLink()
{
    QGuiApplication::clipboard()->setText(link_);
    showToast(this, l10n::tr(QStringLiteral("Link copied")), clock_);
}

void DriveLinkCard::retranslate()
{
    // caption_ stays in English, so each language change translates the source text and not an
    // earlier translation.
    captionLabel_->setText(l10n::tr(caption_));
    copy_->setText(l10n::tr(QStringLiteral("Copy link")));
}

void DriveLinkCard::restyle()
{
    // Turns away a nested call, should one of the changes below bring a style or palette change
    // back to this card.
    if (restyling_)
        return;
    const StudioThemeData *theme = StudioTheme::find(this);
    // With no theme found the present look stays; the next style or palette change tries again.
    if (!theme)
        return;
    restyling_ = true;
    applyTextStyle(*captionLabel_, theme->text.bodyMedium);
    // The link takes the theme's small font but at its own fixed pixel size.
    QFont small = theme->text.bodySmall.font();
    small.setPixelSize(kLinkTextSize);
    linkText_->setFont(small);
    linkText_->setTextColor(theme->colors.textMuted);
    copy_->setIcon(Glyph::icon(kCopyGlyph, 18, theme->colors.text, theme->colors.textMuted));
    restyling_ = false;
}

void DriveLinkCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

} // namespace lumivare::ui
