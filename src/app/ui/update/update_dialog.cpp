/*
 * Builds the modal card that either offers a new version or shows the notes of one just installed.
 * The whatsNew option picks the mode once, in the constructor, and decides which buttons exist.
 * Everything that can change later, such as texts, theme colours and the stage's button, is set in
 * refresh, which runs at the end of construction and again on each changed signal of UpdateCheck
 * or of the language. Notes scroll while the buttons stay below them, and cardHeightFor adds up
 * both parts.
 */
#include "ui/update/update_dialog.h"

#include "cloud/cloud_log.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/update/update_image.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/wrapped_label.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace lumivare::ui {

namespace {

constexpr int kMaxWidth = 560;
constexpr int kMaxHeight = 720;
constexpr int kBadgeSize = 40;
constexpr int kButtonIcon = 18;
constexpr char32_t kOfferGlyph = 0xE62A;    // system_update
constexpr char32_t kWhatsNewGlyph = 0xE65F; // auto_awesome
constexpr char32_t kCheckGlyph = 0xE5CA;
constexpr char32_t kRestartGlyph = 0xF053; // restart_alt

QString asButtonText(QString text)
{
    // Qt draws the doubled sign as one, so "Update && restart" reads "Update & restart" on the
    // button.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QPushButton *dialogButton(const QString &key, const QString &variant, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(key);
    if (!variant.isEmpty())
        button->setProperty("variant", variant);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(kButtonIcon, kButtonIcon));
    return button;
}

QPixmap badgePixmap(char32_t glyph, const StudioThemeData &theme, qreal ratio)
{
    // The size is in device pixels, 60 by 60 at a ratio of 1.5. Once the ratio is set on the
    // pixmap, the painter works in logical units from 0 to 40.
    QPixmap pixmap(QSize(kBadgeSize, kBadgeSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors.accentSoft);
    painter.drawEllipse(QRectF(0, 0, kBadgeSize, kBadgeSize));
    Glyph::paint(painter, QRectF(9, 9, kBadgeSize - 18, kBadgeSize - 18), glyph, theme.colors.text);
    return pixmap;
}

// A small ring that fills clockwise with the share done.
QIcon progressRing(double share, const StudioThemeData &theme)
{
    QPixmap pixmap(kButtonIcon * 2, kButtonIcon * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 2 wide spreads 1 to each side of the path, so the inset of 2 keeps the stroke inside
    // the 18 units of the pixmap.
    const QRectF ring(2, 2, kButtonIcon - 4, kButtonIcon - 4);
    painter.setPen(QPen(theme.colors.line, 2));
    painter.drawEllipse(ring);
    painter.setPen(QPen(theme.colors.textMuted, 2, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: 90 * 16 starts
    // at the top, and the minus sign runs clockwise. A share of 0.25 gives -1440, a quarter turn.
    painter.drawArc(ring, 90 * 16, -int(std::clamp(share, 0.0, 1.0) * 360 * 16));
    painter.end();
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    // The ring sits on a disabled button; without a pixmap for that mode Qt would make a greyed
    // one.
    icon.addPixmap(pixmap, QIcon::Disabled);
    return icon;
}

QCoro::Task<> install(QPointer<UpdateCheck> updates)
{
    // The dialog can outlive the update check; a click on install then does nothing.
    if (!updates)
        co_return;
    auto installing = updates->install();
    co_await installing;
}

} // namespace

// The dialog keeps its own copy of the update, so title and notes stay those of one version even
// when UpdateCheck moves on. Stage, progress and the current version are read afresh in refresh.
UpdateDialog::UpdateDialog(UpdateCheck &updates, AppUpdate update, UpdateDialogOptions options, QWidget *parent)
    : ModalOverlay(QSize(kMaxWidth, kMaxHeight), parent), updates_(&updates), update_(std::move(update)),
      options_(std::move(options))
{
    setObjectName(options_.whatsNew ? QStringLiteral("whats-new") : QStringLiteral("update-dialog"));
    Clock &clock = options_.clock ? *options_.clock : Clock::system();

    scroll_ = new QScrollArea(card());
    scroll_->setObjectName(QStringLiteral("update-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget(scroll_);
    content_->setObjectName(QStringLiteral("update-content"));
    auto *middle = new QVBoxLayout(content_);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(16);
    if (update_.image)
        middle->addWidget(new UpdateImage(*update_.image, content_));

    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    badge_ = new QLabel(content_);
    badge_->setFixedSize(kBadgeSize, kBadgeSize);
    heading->addWidget(badge_, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = wrappedLabel(content_, QStringLiteral("update-title"));
    titles->addWidget(title_);
    subtitle_ = wrappedLabel(content_, QStringLiteral("update-subtitle"));
    titles->addWidget(subtitle_);
    heading->addLayout(titles, 1);
    middle->addLayout(heading);

    const QStringList points = update_.points();
    if (!points.isEmpty()) {
        auto *list = new QWidget(content_);
        list->setObjectName(QStringLiteral("update-points"));
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        for (const QString &point : points) {
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            auto *check = new QLabel(list);
            check->setFixedSize(kButtonIcon, kButtonIcon);
            row->addWidget(check, 0, Qt::AlignTop);
            auto *text = wrappedLabel(list, {});
            text->setText(point);
            // Plain text, so that markup characters in a note are shown as they are and not read
            // as rich text.
            text->setTextFormat(Qt::PlainText);
            row->addWidget(text, 1);
            rows->addLayout(row);
            checks_ << check;
            points_ << text;
        }
        middle->addWidget(list);
    }
    middle->addStretch();
    scroll_->setWidget(content_);
    // The stretch gives spare height to the scroll area, and the buttons stay in view below it
    // however long the notes are.
    column()->addWidget(scroll_, 1);

    buttons_ = new QWidget(card());
    buttons_->setObjectName(QStringLiteral("update-buttons"));
    auto *row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch();
    // Only one set of buttons is made. The pointers of the other set must not be used, so refresh
    // tests whatsNew in the same way.
    if (options_.whatsNew) {
        ok_ = dialogButton(QStringLiteral("whats-new-ok"), QStringLiteral("filled"), buttons_);
        row->addWidget(ok_);
        connect(ok_, &QPushButton::clicked, this, &ModalOverlay::dismiss);
    } else {
        later_ = dialogButton(QStringLiteral("update-later"), QStringLiteral("text"), buttons_);
        row->addWidget(later_);
        install_ = new BusyButton(clock, buttons_);
        install_->setObjectName(QStringLiteral("update-install"));
        install_->setProperty("variant", QStringLiteral("filled"));
        install_->setGlyph(kRestartGlyph);
        row->addWidget(install_);
        downloading_ = dialogButton(QStringLiteral("update-downloading"), QStringLiteral("filled"), buttons_);
        downloading_->setEnabled(false);
        row->addWidget(downloading_);
        download_ = dialogButton(QStringLiteral("update-download"), QStringLiteral("filled"), buttons_);
        row->addWidget(download_);
        connect(later_, &QPushButton::clicked, this, &ModalOverlay::dismiss);
        connect(install_, &QPushButton::clicked, this, [this] { install(updates_); });
        connect(download_, &QPushButton::clicked, this, &UpdateDialog::download);
    }
    column()->addWidget(buttons_);

    connect(&updates, &UpdateCheck::changed, this, &UpdateDialog::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &UpdateDialog::refresh);
    refresh();
}

int UpdateDialog::cardHeightFor(int width) const
{
    const QMargins margins = column()->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    // The labels wrap, so the content's height has to be asked for at the inner width. With
    // margins of 20, a width of 560 leaves 520; content 300 high, spacing 16 and buttons 40 make a
    // card of 20 + 20 + 300 + 16 + 40 = 396.
    const int middle = content_->layout()->totalHeightForWidth(inner);
    return margins.top() + margins.bottom() + middle + column()->spacing() + buttons_->sizeHint().height();
}

void UpdateDialog::download()
{
    // Copied out first, because the members can't be relied on after dismiss.
    const OpenAddress open = options_.open;
    const QString address = update_.url.toString();
    // The dialog is gone before the browser is asked, so a failure has nowhere to show.
    dismiss();
    try {
        open(address);
    } catch (const std::exception &error) {
        qCDebug(lcUpdate).noquote() << "open the download:" << error.what();
    }
}

void UpdateDialog::refresh()
{
    const QString current = updates_ ? currentVersionText(*updates_) : QStringLiteral("?");
    if (options_.whatsNew) {
        title_->setText(l10n::tr(QStringLiteral("What’s new in Lumivare {version}"), {{"version", update_.version}}));
        subtitle_->setText(l10n::tr(QStringLiteral("This computer was just updated.")));
        ok_->setText(l10n::tr(QStringLiteral("Got it")));
    } else {
        title_->setText(l10n::tr(QStringLiteral("Lumivare {version} is here"), {{"version", update_.version}}));
        subtitle_->setText(l10n::tr(QStringLiteral("You have {current}."), {{"current", current}}));
        // With the update check gone the stage counts as none, which leaves the download button;
        // that works from the dialog's own copy of the address.
        const UpdateStage stage = updates_ ? displayedStage(*updates_) : UpdateStage::none;
        later_->setText(l10n::tr(QStringLiteral("Not now")));
        install_->setText(asButtonText(l10n::tr(QStringLiteral("Update & restart"))));
        // One button covers both stages and turns busy in place while installing. Stages none and
        // failed show download_, and downloading shows downloading_, so at most one of the three
        // is visible.
        install_->setVisible(stage == UpdateStage::ready || stage == UpdateStage::installing);
        install_->setBusy(stage == UpdateStage::installing);
        const double progress = updates_ ? updates_->progress() : 0;
        downloading_->setText(l10n::tr(QStringLiteral("Downloading… {n}%"), {{"n", percentOf(progress)}}));
        downloading_->setVisible(stage == UpdateStage::downloading);
        download_->setText(l10n::tr(QStringLiteral("Download the new version")));
        download_->setVisible(stage == UpdateStage::none || stage == UpdateStage::failed);
        // Without a function to open addresses the button stays visible but can't be clicked, so a
        // click never reaches download with an empty open.
        download_->setEnabled(bool(options_.open));
        if (const StudioThemeData *theme = StudioTheme::find(this))
            downloading_->setIcon(progressRing(progress, *theme));
    }

    if (const StudioThemeData *theme = StudioTheme::find(this)) {
        applyTextStyle(*title_, theme->text.titleLarge);
        applyTextStyle(*subtitle_, theme->text.bodySmall);
        badge_->setPixmap(badgePixmap(options_.whatsNew ? kWhatsNewGlyph : kOfferGlyph, *theme, devicePixelRatioF()));
        for (QLabel *point : points_)
            applyTextStyle(*point, theme->text.bodyMedium);
        for (QLabel *check : checks_)
            check->setPixmap(Glyph::pixmap(kCheckGlyph, kButtonIcon, theme->colors.ok, check->devicePixelRatioF()));
        const QString clear = QStringLiteral("background: transparent;");
        // Setting a style sheet restyles the widgets inside, so it is done once; later calls find
        // the same text and skip it.
        if (scroll_->styleSheet() != clear) {
            scroll_->setStyleSheet(clear);
            content_->setStyleSheet(clear);
        }
    }
    // Comes last: the texts, fonts and buttons set above decide the height that cardHeightFor
    // gives.
    placeCard();
}

QCoro::Task<> showUpdateDialog(QWidget *screen, UpdateCheck &updates, AppUpdate update, UpdateDialogOptions options)
{
    // The update and options are taken by value and moved into the dialog, which holds updates
    // through a QPointer, so nothing here is read after the wait. A caller that awaits this task
    // waits as long as showModal's task runs.
    auto showing = showModal(screen, new UpdateDialog(updates, std::move(update), std::move(options)));
    co_await showing;
}

} // namespace lumivare::ui
