/*
 * Paints the badge of a held-back photo, explains the reasons in a bottom sheet and starts the
 * upload if the user insists. showHeldSheet() takes the blocking issues from the controller's
 * quality filter, opens the sheet and waits for it to close. The sheet's button only emits a
 * signal; the handler connected there starts uploadAnywayFrom(), which runs as a task of its own
 * and reports by toast. The screen may be destroyed while that task is suspended, so it is held by
 * a QPointer.
 */
#include "ui/home/held_badge.h"

#include "base/errors.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/quality_filter.h"
#include "ui/home/grid_glyphs.h"
#include "ui/home/home_log.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/wrapped_label.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr int kIssueIcon = 22;

// The theme is looked up at each call, so a repaint follows a theme change; without a theme a
// fixed amber stands in.
QColor warnColour(const QWidget *place)
{
    const StudioThemeData *theme = StudioTheme::find(place);
    return theme ? theme->colors.warn : QColor(0xE0, 0x9A, 0x1F);
}

// The arguments are taken by value because the coroutine keeps them in its own frame: the sheet
// whose signal started it may be gone before the upload call returns.
QCoro::Task<> uploadAnywayFrom(QPointer<QWidget> screen, QPointer<AppController> controller, PhotoPtr photo)
{
    if (!controller)
        co_return;
    Clock &clock = controller->clock();
    // Without an account the user is only asked to sign in, and uploadAnyway() is not called.
    if (!controller->drive().email()) {
        showToast(screen, l10n::tr(QStringLiteral("Sign in to Google Drive first (Folders & Drive)")), clock);
        co_return;
    }
    try {
        // Named: g++ 12 destroys a temporary inside a co_await expression twice.
        QCoro::Task<> uploading = controller->uploadAnyway(photo);
        co_await std::move(uploading);
    } catch (const std::exception &error) {
        // Logged before the screen is looked at, so the failure is recorded even when nobody is
        // left to see a toast.
        qCWarning(lcHome).noquote() << "upload anyway failed:" << errorText(error);
        if (screen)
            showToast(screen, errorText(error), clock);
        co_return;
    }
    if (screen)
        showToast(screen, l10n::tr(QStringLiteral("Uploading to Drive")), clock);
}

} // namespace

// Each label is translated first and lowered afterwards, so the lower case applies to the text the
// user reads. No issues give an empty string.
QString heldReasonsText(const QualityIssues &issues)
{
    QStringList reasons;
    for (const QualityIssue issue : issues)
        reasons << l10n::tr(qualityIssueLabel(issue)).toLower();
    return reasons.join(QStringLiteral(", "));
}

HeldBadge::HeldBadge(QualityIssues issues, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), issues_(std::move(issues))
{
    setObjectName(QStringLiteral("held-badge"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    // Connected only when there is an action, since calling an empty std::function throws. The
    // connection owns the moved action.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [tap = std::move(onTap)] { tap(); });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &HeldBadge::retranslate);
    retranslate();
}

// Only the accessible name depends on the issues; the painted mark is the same for all of them, so
// no repaint is asked for.
void HeldBadge::setIssues(QualityIssues issues)
{
    if (issues == issues_)
        return;
    issues_ = std::move(issues);
    retranslate();
}

// 14 + 2 * 4 = 22 a side: the margin around the circle belongs to the button and takes taps too.
QSize HeldBadge::sizeHint() const
{
    return QSize(kCircle + 2 * kMargin, kCircle + 2 * kMargin);
}

void HeldBadge::retranslate()
{
    setAccessibleName(
        l10n::tr(QStringLiteral("Not uploaded: {reasons}"), {{QStringLiteral("reasons"), heldReasonsText(issues_)}}));
}

void HeldBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(kMargin, kMargin, kCircle, kCircle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(warnColour(this));
    painter.drawEllipse(circle);
    // The glyph gets the circle less 2 on each side, a square of 10.
    Glyph::paint(painter, circle.adjusted(2, 2, -2, -2), kExclamationGlyph, Qt::white);
}

HeldSheet::HeldSheet(const QualityIssues &issues, QWidget *parent)
    : ModalOverlay(QSize(kWidth, 640), parent), issues_(issues)
{
    setObjectName(QStringLiteral("held-sheet"));
    setBottomSheet(true);
    title_ = wrappedLabel(card(), QStringLiteral("held-title"));
    line_ = wrappedLabel(card(), QStringLiteral("held-line"));
    column()->addWidget(title_);
    column()->addWidget(line_);
    // Each issue adds one entry to icons_, labels_ and descriptions_, so index i in all three
    // belongs to the i-th issue. retranslate() and restyle() count on that order, and issues_ must
    // not change after this loop.
    for (const QualityIssue issue : issues_) {
        auto *row = new QWidget(card());
        row->setObjectName(QStringLiteral("held-") + qualityIssueName(issue));
        auto *grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(2);
        auto *icon = new QLabel(row);
        icon->setObjectName(QStringLiteral("held-icon"));
        icon->setFixedSize(kIssueIcon, kIssueIcon);
        QLabel *label = wrappedLabel(row, QStringLiteral("held-label"));
        QLabel *description = wrappedLabel(row, QStringLiteral("held-description"));
        grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
        grid->addWidget(label, 0, 1);
        grid->addWidget(description, 1, 1);
        grid->setColumnStretch(1, 1);
        column()->addWidget(row);
        icons_ << icon;
        labels_ << label;
        descriptions_ << description;
    }
    upload_ = new QPushButton(card());
    upload_->setObjectName(QStringLiteral("held-upload"));
    upload_->setProperty("variant", QStringLiteral("filled"));
    upload_->setCursor(Qt::PointingHandCursor);
    column()->addWidget(upload_);
    connect(upload_, &QPushButton::clicked, this, [this] {
        dismiss();
        emit uploadChosen();
    });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &HeldSheet::retranslate);
    // Both calls write to the rows and the button, so they come after everything has been created.
    retranslate();
    restyle();
}

void HeldSheet::retranslate()
{
    title_->setText(l10n::tr(QStringLiteral("Not uploaded")));
    line_->setText(l10n::tr(QStringLiteral("Skip bad shots kept this photo on this computer because:")));
    qsizetype row = 0;
    for (const QualityIssue issue : issues_) {
        labels_[row]->setText(l10n::tr(qualityIssueLabel(issue)));
        descriptions_[row]->setText(l10n::tr(qualityIssueDescription(issue)));
        ++row;
    }
    upload_->setText(l10n::tr(QStringLiteral("Upload anyway")));
    // New texts can wrap to a different number of lines, so the card is placed again once all of
    // them are set.
    placeCard();
}

void HeldSheet::restyle()
{
    // A style or parent change can arrive while the constructor is still running. upload_ is
    // created after the rows, so a null pointer here means the sheet is not complete. restyling_
    // blocks the style changes that this method itself causes.
    const StudioThemeData *theme = StudioTheme::find(this);
    if (restyling_ || !theme || !upload_)
        return;
    restyling_ = true;
    // The theme's styles are copied, so the changes to weight and colour stay within this sheet.
    TextStyle title = theme->text.titleLarge;
    title.weight = 700;
    title.color = theme->colors.text;
    applyTextStyle(*title_, title);
    TextStyle body = theme->text.bodyMedium;
    body.color = theme->colors.textMuted;
    applyTextStyle(*line_, body);
    TextStyle label = theme->text.titleSmall;
    label.color = theme->colors.text;
    for (QLabel *text : std::as_const(labels_))
        applyTextStyle(*text, label);
    for (QLabel *text : std::as_const(descriptions_))
        applyTextStyle(*text, body);
    // After the theme's polish, whose button rules set their own least height.
    upload_->ensurePolished();
    upload_->setFixedHeight(kButtonHeight);
    qsizetype row = 0;
    // The colour is drawn into the pixmap, so the icons are made anew at each restyle, at the
    // screen's pixel ratio to stay sharp.
    for (const QualityIssue issue : issues_)
        icons_[row++]->setPixmap(
            Glyph::pixmap(qualityIssueGlyph(issue), kIssueIcon, theme->colors.warn, devicePixelRatioF()));
    restyling_ = false;
}

void HeldSheet::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    // showHeldSheet() creates the sheet without a parent, so the constructor's restyle() may find
    // no theme; gaining a parent gives it another chance.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

// A null photo completes at once without a sheet. The reasons are read once, on opening, and the
// sheet keeps its own copy.
QCoro::Task<> showHeldSheet(QWidget *screen, AppController &controller, PhotoPtr photo)
{
    if (!photo)
        co_return;
    auto *sheet = new HeldSheet(controller.quality().blocking(*photo));
    const QPointer<QWidget> place(screen);
    const QPointer<AppController> owner(&controller);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. The wait below therefore ends with the sheet and not with the upload.
    QObject::connect(sheet, &HeldSheet::uploadChosen, sheet,
                     [place, owner, photo] { uploadAnywayFrom(place, owner, photo); });
    QCoro::Task<> showing = showModal(screen, sheet, QStringLiteral("held_reasons"));
    co_await std::move(showing);
}

} // namespace lumivare::ui
