/*
 * Builds the studio's kiosk settings as a scrolling form in a modal card. What is typed goes from
 * a field's callback straight to KioskSettings::update(), and the fields are filled only once,
 * when the view is made. Texts and styling are kept apart from the layout: refresh() sets the
 * texts in the current language, and restyle() gives them the theme's type and colours whenever
 * the style changes. The dialog around the view adds the scrolling, the card's height and the
 * closing.
 */
#include "kiosk/page/kiosk_settings_dialog.h"

#include "controller/app_controller.h"
#include "kiosk/page/kiosk_actions.h"
#include "kiosk/page/kiosk_int_field.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "presets/preset_store.h"
#include "ui/account/kiosk_account_panel.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/modal_overlay.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace lumivare {

namespace {

constexpr QSize kMaxSize(720, 760);
constexpr int kMargin = 24;
constexpr int kSectionGap = 24;
constexpr int kLabelGap = 8;
constexpr int kCloseIcon = 20;
constexpr char32_t kCloseGlyph = 0xE5CD;

// The place in this list ties a text to its label in notes_. The constructor makes three labels
// with three gaps, so a new note needs a change there too. The texts are also the keys for the
// translation and hold typographic apostrophes, hence the reading as UTF-8.
const char *const kNotes[] = {
    "In the kiosk, Esc or a long press on the logo asks for the staff PIN: skip a step, end the session or exit.",
    "The session time and the time warning come with each order from the studio’s web.",
    "Filters, beauty, the countdown, the remote and the video are set in Style & shooting on the start screen.",
};

// The idle field's text as a number of seconds: none while it is empty; digits beyond what a
// number holds are the longest time, which the settings bring down to their upper limit.
std::optional<qint64> secondsIn(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // "90" gives 90, and twenty-five nines do not fit and give the largest number. Text that is no
    // number fails in the same way and would also give the largest, so callers have to pass digits
    // only.
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    return ok ? seconds : std::numeric_limits<qint64>::max();
}

class KioskSettingsDialog : public ui::ModalOverlay {
public:
    explicit KioskSettingsDialog(AppController &controller) : ModalOverlay(kMaxSize)
    {
        setObjectName(QStringLiteral("kiosk-settings"));
        // The view brings its own margin of 24, so the scroll bar can stand at the card's edge and
        // not inside the margin.
        column()->setContentsMargins(0, 0, 0, 0);
        view_ = new KioskSettingsView(controller);
        scroll_ = new QScrollArea(card());
        scroll_->setObjectName(QStringLiteral("kiosk-settings-scroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        // The view takes the width of the viewport, so long texts wrap; with the horizontal bar
        // off, anything wider could not be reached.
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setWidget(view_);
        scroll_->viewport()->setAutoFillBackground(false);
        // Has to come after setWidget(), which turns the filling on for the widget it is given.
        view_->setAutoFillBackground(false);
        column()->addWidget(scroll_);
        connect(view_->closeButton(), &QPushButton::clicked, this, &ModalOverlay::dismiss);
    }

protected:
    int cardHeightFor(int width) const override
    {
        // The card's outline takes its share around the scrolling column.
        const QMargins outline = card()->contentsMargins();
        // The texts wrap in what the outline leaves. With an outline of 1 on each side, a card 720
        // wide asks for the height at 718 and adds 2. Asking at the full width could come out one
        // line short.
        return view_->layout()->totalHeightForWidth(width - outline.left() - outline.right()) + outline.top() +
               outline.bottom();
    }

private:
    KioskSettingsView *view_;
    QScrollArea *scroll_;
};

} // namespace

KioskSettingsView::KioskSettingsView(AppController &controller, QWidget *parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("kiosk-settings-view"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("kiosk-settings-title"));
    // The stretch gives the title all the spare width and keeps the close button at the right
    // edge.
    header->addWidget(title_, 1);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("kiosk-settings-close"));
    close_->setProperty("variant", QStringLiteral("text"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setIconSize(QSize(kCloseIcon, kCloseIcon));
    header->addWidget(close_);
    column->addLayout(header);
    column->addSpacing(kLabelGap);

    // The second argument is the object name, not the text; the label stays empty until refresh().
    intro_ = addText(column, "kiosk-settings-intro");
    column->addSpacing(12);
    column->addWidget(new KioskActions(controller_, false, this));

    column->addSpacing(kSectionGap);
    accountLabel_ = addText(column, "kiosk-settings-account-label");
    column->addSpacing(kLabelGap);
    column->addWidget(new ui::KioskAccountPanel(controller_, this));

    column->addSpacing(kSectionGap);
    staffLabel_ = addText(column, "kiosk-settings-staff-label");
    // Vietnamese capitals carry their marks above the font's ascent: room for them above the line.
    for (QLabel *label : {accountLabel_, staffLabel_})
        label->setContentsMargins(0, 4, 0, 0);
    column->addSpacing(kLabelGap);
    // The callbacks below capture this reference. It stands for the controller's own settings
    // object, so it stays good after the constructor ends, as long as the controller outlives the
    // view.
    KioskSettings &settings = controller_.kiosk();
    // The text is passed on just as the field reports it; nothing here checks the number of
    // digits.
    pin_ = new KioskIntField(
        QStringLiteral("kiosk-staff-pin"), settings.staffPin(),
        [&settings](const QString &text) { settings.update({.staffPin = text}); }, this);
    pin_->setLabel(QStringLiteral("Staff PIN (4–8 digits)"));
    pin_->setHidden(true);
    idle_ = new KioskIntField(
        QStringLiteral("kiosk-idle-seconds"), QString::number(settings.idleSeconds()),
        [&settings](const QString &text) {
            // An emptied field stores nothing, so the old time stays in force while a new one is
            // being typed.
            if (const std::optional<qint64> seconds = secondsIn(text))
                settings.update({.idleSeconds = *seconds});
        },
        this);
    idle_->setLabel(QStringLiteral("Start over when idle (seconds)"));
    auto *fields = new QHBoxLayout;
    fields->setSpacing(12);
    fields->addWidget(pin_, 1);
    fields->addWidget(idle_, 1);
    column->addLayout(fields);

    // The first gap sets the notes apart from the fields, the others keep them together as a
    // group.
    const int gaps[] = {12, 4, 4};
    for (int i = 0; i < 3; ++i) {
        column->addSpacing(gaps[i]);
        notes_.append(addText(column, "kiosk-settings-note"));
    }
    // Takes up spare height, so that the rows stay together at the top.
    column->addStretch(1);

    // Nothing shown depends on the settings or the presets but the texts; the fields keep what
    // is typed in them (the idle field shows 900 while 600 is stored).
    connect(&settings, &KioskSettings::changed, this, &KioskSettingsView::refresh);
    connect(&controller_.presets(), &PresetStore::changed, this, &KioskSettingsView::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskSettingsView::refresh);
    // The labels are empty up to here, and all of them have to exist before either call.
    refresh();
    // Does nothing when no theme is found yet, as may happen while the view has no parent; a later
    // StyleChange then brings the styling.
    restyle();
}

QLabel *KioskSettingsView::addText(QVBoxLayout *column, const char *key)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    column->addWidget(label);
    return label;
}

void KioskSettingsView::refresh()
{
    title_->setText(l10n::tr(QStringLiteral("Kiosk")));
    close_->setToolTip(l10n::tr(QStringLiteral("Close")));
    intro_->setText(l10n::tr(QStringLiteral("Customers book and pay on the studio’s web or at its counter; the PIN on "
                                            "their receipt starts the shoot here, and their photos go to the "
                                            "order’s page.")));
    accountLabel_->setText(l10n::tr(QStringLiteral("STUDIO ACCOUNT")));
    staffLabel_->setText(l10n::tr(QStringLiteral("STAFF")));
    // Only texts are set in this method, so a settings change caused by typing does not disturb
    // the field being typed in.
    for (qsizetype i = 0; i < notes_.size(); ++i)
        notes_[i]->setText(l10n::tr(QString::fromUtf8(kNotes[i])));
}

void KioskSettingsView::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    // Styling the labels can bring a StyleChange back to this view while it is still at work; the
    // flag keeps that from starting over without end.
    if (!theme || restyling_)
        return;
    restyling_ = true;
    ui::applyTextStyle(*title_, theme->text.titleLarge);
    // A copy, so that the muted colour does not get into the theme's own style.
    ui::TextStyle small = theme->text.bodySmall;
    small.color = theme->colors.textMuted;
    ui::applyTextStyle(*intro_, small);
    for (QLabel *note : notes_)
        ui::applyTextStyle(*note, small);
    ui::TextStyle label = theme->text.labelSmall;
    label.color = theme->colors.textMuted;
    ui::applyTextStyle(*accountLabel_, label);
    ui::applyTextStyle(*staffLabel_, label);
    // The colour is drawn into the icon, so a new theme needs a new icon.
    close_->setIcon(ui::Glyph::icon(kCloseGlyph, kCloseIcon, theme->colors.textMuted));
    restyling_ = false;
}

void KioskSettingsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

QCoro::Task<> showKioskSettingsDialog(QWidget *screen, AppController &controller)
{
    // The dialog keeps a reference to the controller, which therefore has to live until the dialog
    // has closed.
    auto showing = ui::showModal(screen, new KioskSettingsDialog(controller), QStringLiteral("kiosk-settings"));
    co_await showing;
}

} // namespace lumivare
