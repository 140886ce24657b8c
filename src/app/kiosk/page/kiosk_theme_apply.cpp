/*
 * Asks where a look should show and sends the answer to the backend. A press on a row goes through
 * choose() to refresh(), which sets the texts, the rows, the error and the save button from the
 * dialog's members. saveLook() runs apart from the dialog: it copies what it needs, sends it,
 * brings this booth's settings and account up to date, and returns to the dialog only if that
 * still exists. showThemeApplyDialog() hands the outcome to its caller as a bool taken at closing
 * time.
 */
#include "kiosk/page/kiosk_theme_apply.h"

#include "base/errors.h"
#include "cloud/account/kiosk_account.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "kiosk/page/page_log.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace lumivare {

namespace {

constexpr int kContentWidth = 440;
constexpr int kPadding = 24;
constexpr qreal kFaded = 0.45;

struct TargetText {
    const char *value;
    const char *title;
    const char *description;
};

// The first string of each entry is the target's fixed name, compared in refresh() and sent to the
// backend, so it is never translated. The other two are keys for the translation.
const TargetText kTargets[] = {
    {"guest", "Customer pages", "Booking, album and print pages."},
    {"kiosk", "Booths", "Every booth of the studio."},
    {"both", "Both", "The same look from booking to getting the photos."},
};

} // namespace

// Declared ahead because the dialog's constructor connects the save button to it.
QCoro::Task<> saveLook(QPointer<ThemeApplyDialog> dialog);

// One place to show the look: its title and what it covers, framed thicker when chosen.
class TargetRow : public QWidget {
public:
    TargetRow(const TargetText &text, std::function<void()> chosen, QWidget *parent)
        : QWidget(parent), text_(text), chosen_(std::move(chosen)), title_(new QLabel(this)),
          description_(new QLabel(this)), fade_(new QGraphicsOpacityEffect(this))
    {
        setObjectName(QStringLiteral("theme-target-") + QString::fromLatin1(text.value));
        setCursor(Qt::PointingHandCursor);
        description_->setWordWrap(true);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 10, 14, 10);
        column->setSpacing(2);
        column->addWidget(title_);
        column->addWidget(description_);
        fade_->setOpacity(1);
        setGraphicsEffect(fade_);
    }

    QString value() const { return QString::fromLatin1(text_.value); }

    void refresh(bool allowed, bool selected)
    {
        // Both are kept for later: the press handler asks whether the row is allowed, and the
        // painting asks whether it is selected.
        allowed_ = allowed;
        selected_ = selected;
        setEnabled(allowed);
        // The effect covers the whole row, so the frame fades together with the texts.
        fade_->setOpacity(allowed ? 1 : kFaded);
        title_->setText(l10n::tr(QString::fromLatin1(text_.title)));
        description_->setText(allowed ? l10n::tr(QString::fromLatin1(text_.description))
                                      : l10n::tr(QStringLiteral("This look can’t be used there.")));
        update();
    }

    // Covers the labels only; the frame takes its colours from the theme at each painting.
    void restyle(const ui::StudioThemeData &theme)
    {
        ui::applyTextStyle(*title_, theme.text.titleSmall);
        ui::TextStyle small = theme.text.bodySmall;
        small.color = theme.colors.textMuted;
        ui::applyTextStyle(*description_, small);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepted, so that the press ends here and does not go on to the parent widget.
        event->accept();
        if (allowed_ && chosen_)
            chosen_();
    }

    void paintEvent(QPaintEvent *) override
    {
        const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
        if (!theme)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal width = selected_ ? 2 : 1;
        painter.setPen(QPen(selected_ ? theme->colors.inverse : theme->colors.line, width));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so half of it would fall outside the row and be cut off.
        // The path moves in by 1 for the thick frame and by 0.5 for the thin one.
        const qreal inset = width / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8, 8);
    }

private:
    TargetText text_;
    std::function<void()> chosen_;
    QLabel *title_;
    QLabel *description_;
    QGraphicsOpacityEffect *fade_;
    bool allowed_ = true;
    bool selected_ = false;
};

// The card is 440 + 2 * 24 = 488 wide. What the store allows for the look is read once here, so an
// account change while the dialog is open does not alter the choices.
ThemeApplyDialog::ThemeApplyDialog(AppController &controller, const KioskTheme &look)
    : ModalOverlay(QSize(kContentWidth + 2 * kPadding, 100000)), controller_(controller), look_(look),
      store_(look.inStore(controller.account().account()))
{
    setObjectName(QStringLiteral("theme-apply"));
    // A look without a store entry counts as one for booths only.
    const bool guest = store_ && store_->guest;
    const bool kiosk = !store_ || store_->kiosk;
    // Starts with the widest choice: "both" when the look may show in both places, otherwise the
    // single one. Without a store entry that is "kiosk".
    target_ = guest && kiosk ? QStringLiteral("both") : kiosk ? QStringLiteral("kiosk") : QStringLiteral("guest");

    title_ = new QLabel(card());
    title_->setObjectName(QStringLiteral("theme-apply-title"));
    title_->setWordWrap(true);
    column()->addWidget(title_);
    question_ = new QLabel(card());
    question_->setWordWrap(true);
    column()->addWidget(question_);
    auto *options = new QVBoxLayout;
    options->setSpacing(8);
    for (const TargetText &text : kTargets) {
        // The lambda keeps its own copy of the value, since it is called long after this loop has
        // ended.
        auto *row = new TargetRow(
            text, [this, value = QString::fromLatin1(text.value)] { choose(value); }, card());
        rows_.append(row);
        options->addWidget(row);
    }
    column()->addLayout(options);
    note_ = new QLabel(card());
    note_->setWordWrap(true);
    column()->addWidget(note_);
    errorText_ = new QLabel(card());
    errorText_->setObjectName(QStringLiteral("theme-apply-error"));
    errorText_->setWordWrap(true);
    column()->addWidget(errorText_);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(card());
    cancel_->setObjectName(QStringLiteral("theme-apply-cancel"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    cancel_->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(cancel_);
    save_ = new QPushButton(card());
    save_->setObjectName(QStringLiteral("theme-apply-save"));
    save_->setProperty("variant", QStringLiteral("filled"));
    save_->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(save_);
    column()->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, &ModalOverlay::dismiss);
    // The task is not kept: it runs on by itself after the click, which is why it takes a guarded
    // pointer to the dialog.
    connect(save_, &QPushButton::clicked, this, [this] { saveLook(this); });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ThemeApplyDialog::refresh);
    // Touches every label, row and button, so it can only run once all of them have been made.
    refresh();
    restyle();
}

void ThemeApplyDialog::choose(const QString &target)
{
    target_ = target;
    refresh();
}

void ThemeApplyDialog::refresh()
{
    // The same two rules as in the constructor. They have to stay alike, or the target chosen at
    // the start could be a row that is barred here.
    const bool guest = store_ && store_->guest;
    const bool kiosk = !store_ || store_->kiosk;
    title_->setText(l10n::tr(QStringLiteral("Use {name}"), {{"name", look_.name()}}));
    question_->setText(l10n::tr(QStringLiteral("Where should it show?")));
    for (TargetRow *row : rows_) {
        const QString value = row->value();
        // For a look that may show only in booths, the "kiosk" row is open and the "guest" and
        // "both" rows are barred.
        const bool allowed = value == u"guest" ? guest : value == u"kiosk" ? kiosk : guest && kiosk;
        row->refresh(allowed, value == target_);
    }
    note_->setText(
        l10n::tr(QStringLiteral("Other booths switch within a minute, back on their PIN screen, never in a session.")));
    errorText_->setText(error_.value_or(QString()));
    // A hidden label takes no room in the layout, so there is no gap while nothing has failed.
    errorText_->setVisible(error_.has_value());
    cancel_->setText(l10n::tr(QStringLiteral("Cancel")));
    save_->setText(l10n::tr(QStringLiteral("Use it")));
    // Off while a request is under way, and on again after a failure for another try.
    save_->setEnabled(!saving_);
    // Comes last, because the texts and the error line set above can change the height the card
    // needs.
    placeCard();
}

void ThemeApplyDialog::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    // The flag stops a StyleChange that comes from the styling below from running this again
    // inside itself.
    if (!theme || restyling_)
        return;
    restyling_ = true;
    ui::applyTextStyle(*title_, theme->text.titleLarge);
    ui::applyTextStyle(*question_, theme->text.bodyMedium);
    for (TargetRow *row : rows_)
        row->restyle(*theme);
    ui::TextStyle muted = theme->text.bodySmall;
    muted.color = theme->colors.textMuted;
    ui::applyTextStyle(*note_, muted);
    ui::TextStyle failure = theme->text.bodySmall;
    failure.color = theme->colors.danger;
    ui::applyTextStyle(*errorText_, failure);
    restyling_ = false;
}

void ThemeApplyDialog::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

QCoro::Task<> saveLook(QPointer<ThemeApplyDialog> dialog)
{
    // The flag turns away a second start while the first is still sending.
    if (!dialog || dialog->saving_)
        co_return;
    // Everything needed later is taken before the first suspension. Cancel and the rows still work
    // while the request runs, so the dialog may be gone or hold another target by then; what was
    // sent is also what gets stored below.
    AppController &controller = dialog->controller_;
    const QString id = dialog->look_.id;
    const QString target = dialog->target_;
    dialog->saving_ = true;
    dialog->error_.reset();
    // Shows the state just set: the save button goes off and an earlier error disappears.
    dialog->refresh();
    std::optional<QString> failure;
    try {
        auto sending = controller.online().useTheme(id, target);
        co_await sending;
    } catch (const OnlineOrderException &error) {
        // The backend's own message is shown as it is, without a line in the log.
        failure = error.message();
    } catch (const std::exception &error) {
        // Not the backend's refusal, but the photographer still has to know the look did not go.
        qCWarning(lcKioskPage).noquote() << "applying a look failed:" << errorText(error);
        failure = errorText(error);
    }
    // Nothing changes on this booth until the backend has accepted the look. From then on the
    // steps in this block do not need the dialog, so they also run when it has been closed
    // meanwhile.
    if (!failure) {
        // "guest" concerns the customer pages alone, so this booth keeps its look. For "kiosk" and
        // "both" it switches at once, without waiting for the account refresh.
        if (target != u"guest")
            controller.kiosk().update({.themeId = id});
        try {
            // The look is applied whatever this brings; a failed refresh keeps the account as it was.
            auto refreshing = controller.account().refresh();
            co_await refreshing;
        } catch (const std::exception &error) {
            qCInfo(lcKioskPage).noquote() << "account refresh after applying a look failed:" << errorText(error);
        }
    }
    // Either wait above may have outlasted the dialog.
    if (!dialog)
        co_return;
    // Cleared before refresh(), which would otherwise leave the save button off after a failure.
    dialog->saving_ = false;
    if (failure) {
        dialog->error_ = failure;
        dialog->refresh();
        co_return;
    }
    // Set before dismiss(), because the closed signal is where the result is read.
    dialog->applied_ = true;
    dialog->dismiss();
}

QCoro::Task<bool> showThemeApplyDialog(QWidget *screen, AppController &controller, const KioskTheme &look)
{
    auto *dialog = new ThemeApplyDialog(controller, look);
    // The result lives outside the dialog, which may already be deleted when the wait below ends.
    // It stays false when the dialog closes without a look having been applied.
    auto applied = std::make_shared<bool>(false);
    // Connected before the dialog is shown, so that no closing is missed.
    QObject::connect(dialog, &ui::ModalOverlay::closed, dialog, [dialog, applied] { *applied = dialog->applied(); });
    auto showing = ui::showModal(screen, dialog, QStringLiteral("theme-apply"));
    co_await showing;
    co_return *applied;
}

} // namespace lumivare
