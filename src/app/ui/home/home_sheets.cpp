/*
 * Builds two modal sheets and the coroutines that show them. Both constructors fill the card's
 * column with labels and a close button, then call retranslate() for the texts and restyle() for
 * fonts and colours. After that the two paths run apart: a language change calls retranslate(),
 * while a style or parent change reaches restyle() through changeEvent(). The rows of the
 * shortcuts sheet come from the shared table that shortcutRows() returns, and the label lists keep
 * that table's order.
 */
#include "ui/home/home_sheets.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/home/home_keys.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/wrapped_label.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kPadding = 24; // the card's own, on each side

const char *const kHelpText =
    "Tethered shooting: on the camera choose PC CONNECTION MODE → USB TETHER SHOOTING AUTO and connect USB. New "
    "shots appear in the filmstrip with the next-shot effect from Tethered Capture.\n\nAll edits are "
    "non-destructive and saved next to your photos. AI tools run on this computer; no photo is uploaded.\n\n"
    "Open-source models: YuNet (MIT), MediaPipe Selfie Multiclass (Apache 2.0), MI-GAN (MIT).";

// Returns the button without a text, which the sheet's retranslate() sets. The sheet is the
// receiver of the click, so the connection ends with it.
QPushButton *closeButton(ModalOverlay *sheet, const QString &name)
{
    auto *button = new QPushButton(sheet->card());
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, sheet, &ModalOverlay::dismiss);
    return button;
}

// Reads the theme through the place given, so callers first check that StudioTheme::find() gives
// one there; both restyle() methods do so before they call this.
void styleTitle(QLabel &title, const QWidget *place)
{
    TextStyle style = StudioTheme::text(place).titleLarge;
    style.weight = 700;
    style.color = StudioTheme::colors(place).text;
    applyTextStyle(title, style);
}

} // namespace

// The card is 420 + 2 * 24 = 468 wide, which leaves exactly the text's fixed width between the
// paddings.
HelpSheet::HelpSheet(QWidget *parent) : ModalOverlay(QSize(HelpSheet::kTextWidth + 2 * kPadding, 640), parent)
{
    setObjectName(QStringLiteral("help-sheet"));
    title_ = wrappedLabel(card(), QStringLiteral("help-title"));
    text_ = wrappedLabel(card(), QStringLiteral("help-text"));
    text_->setFixedWidth(kTextWidth);
    close_ = closeButton(this, QStringLiteral("help-close"));
    column()->addWidget(title_);
    column()->addWidget(text_);
    column()->addWidget(close_, 0, Qt::AlignRight);
    // Language::instance() outlives a single sheet; naming this sheet as the receiver lets Qt drop
    // the connection when the sheet is destroyed.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &HelpSheet::retranslate);
    retranslate();
    restyle();
}

// Also runs once from the constructor, so first texts and later translations take the same path.
// The card is placed last because the new texts can wrap to a different height.
void HelpSheet::retranslate()
{
    title_->setText(l10n::tr(QStringLiteral("Lumivare")));
    // The literal holds characters outside ASCII, such as the arrow, hence fromUtf8. The English
    // text itself is what tr() is asked for, so an edit to it changes the lookup as well.
    text_->setText(l10n::tr(QString::fromUtf8(kHelpText)));
    close_->setText(l10n::tr(QStringLiteral("Close")));
    placeCard();
}

void HelpSheet::restyle()
{
    // Applying a text style can raise a StyleChange, which leads back here through changeEvent();
    // the flag stops that loop. Without a theme nothing is styled yet: a sheet made without a
    // parent gets its style when the ParentChange event arrives.
    if (restyling_ || !StudioTheme::find(this))
        return;
    restyling_ = true;
    styleTitle(*title_, this);
    TextStyle body = StudioTheme::text(this).bodyMedium;
    body.color = StudioTheme::colors(this).text;
    applyTextStyle(*text_, body);
    restyling_ = false;
}

void HelpSheet::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

// The card is 360 + 2 * 24 = 408 wide. Of the inner 360, the key column takes 120 and the gap 12,
// so the descriptions have 228 to wrap in.
ShortcutsSheet::ShortcutsSheet(QWidget *parent)
    : ModalOverlay(QSize(ShortcutsSheet::kWidth + 2 * kPadding, 720), parent)
{
    setObjectName(QStringLiteral("shortcuts-sheet"));
    title_ = wrappedLabel(card(), QStringLiteral("shortcuts-title"));
    column()->addWidget(title_);
    auto *rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(8);
    rows->setColumnMinimumWidth(0, kKeyColumn);
    rows->setColumnStretch(1, 1);
    // One pass fills keys_ and descriptions_ in table order, so index n in either list belongs to
    // table row n. retranslate() relies on this when it reads the table again.
    const QList<ShortcutRow> &table = shortcutRows();
    for (int row = 0; row < table.size(); ++row) {
        QLabel *keys = wrappedLabel(card(), QStringLiteral("shortcut-keys-%1").arg(row));
        // The longer Linux key texts wrap inside the column rather than push it wider.
        keys->setFixedWidth(kKeyColumn);
        // Key texts are set once and not translated, so retranslate() leaves them alone.
        keys->setText(table[row].keys);
        QLabel *description = wrappedLabel(card(), QStringLiteral("shortcut-text-%1").arg(row));
        rows->addWidget(keys, row, 0, Qt::AlignTop);
        rows->addWidget(description, row, 1, Qt::AlignTop);
        keys_ << keys;
        descriptions_ << description;
    }
    auto *holder = new QWidget(card());
    holder->setObjectName(QStringLiteral("shortcuts-rows"));
    holder->setFixedWidth(kWidth);
    holder->setLayout(rows);
    column()->addWidget(holder);
    close_ = closeButton(this, QStringLiteral("shortcuts-close"));
    column()->addWidget(close_, 0, Qt::AlignRight);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ShortcutsSheet::retranslate);
    retranslate();
    restyle();
}

// Indexes descriptions_ by table row, so the table must not grow after the sheet is built.
void ShortcutsSheet::retranslate()
{
    title_->setText(l10n::tr(QStringLiteral("Keyboard shortcuts")));
    const QList<ShortcutRow> &table = shortcutRows();
    for (int row = 0; row < table.size(); ++row)
        descriptions_[row]->setText(l10n::tr(table[row].description));
    close_->setText(l10n::tr(QStringLiteral("Close")));
    placeCard();
}

// Keys and descriptions start from the same body style and differ in weight alone. The flag and
// the theme check work as in HelpSheet::restyle().
void ShortcutsSheet::restyle()
{
    if (restyling_ || !StudioTheme::find(this))
        return;
    restyling_ = true;
    styleTitle(*title_, this);
    TextStyle keys = StudioTheme::text(this).bodyMedium;
    keys.weight = 700;
    keys.color = StudioTheme::colors(this).text;
    TextStyle description = StudioTheme::text(this).bodyMedium;
    description.color = StudioTheme::colors(this).text;
    for (QLabel *label : std::as_const(keys_))
        applyTextStyle(*label, keys);
    for (QLabel *label : std::as_const(descriptions_))
        applyTextStyle(*label, description);
    restyling_ = false;
}

void ShortcutsSheet::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

// The sheet is made without a parent and handed to showModal(); the task finishes when showModal()
// does.
QCoro::Task<> showHelpSheet(QWidget *screen)
{
    co_await showModal(screen, new HelpSheet, QStringLiteral("help"));
}

QCoro::Task<> showShortcutsSheet(QWidget *screen)
{
    co_await showModal(screen, new ShortcutsSheet, QStringLiteral("shortcuts"));
}

} // namespace lumivare::ui
