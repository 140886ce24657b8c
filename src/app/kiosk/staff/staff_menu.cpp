/*
 * Builds the staff menu as a modal card with one row per action and turns the tapped row into a
 * StaffAction. choose shows the menu and waits; a row's click passes its action as an int to
 * finish, and choose casts the code back. The rows paint their own hover fill and restyle their
 * labels when they are enabled, disabled or given a new parent.
 */
#include "kiosk/staff/staff_menu.h"

#include "kiosk/session/kiosk_controller.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr char32_t kSkipGlyph = 0xE044;
constexpr char32_t kEndGlyph = 0xE047;
constexpr char32_t kExitGlyph = 0xE879;
constexpr int kIconSize = 28;
constexpr qreal kTitleSize = 17;
constexpr qreal kSubtitleSize = 14;
constexpr qreal kRowRadius = 12;

} // namespace

StaffMenuRow::StaffMenuRow(char32_t glyph, const QString &title, const QString &subtitle, QWidget *parent)
    : QAbstractButton(parent), glyph_(glyph), icon_(new QLabel(this)), title_(new QLabel(title, this)),
      subtitle_(new QLabel(subtitle, this))
{
    // paintEvent does not draw this text; the title label shows it.
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(16);
    icon_->setFixedSize(kIconSize, kIconSize);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    subtitle_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    // The labels lie over the row; letting the mouse through makes the row itself the target of
    // presses there.
    for (QWidget *part :
         {static_cast<QWidget *>(icon_), static_cast<QWidget *>(title_), static_cast<QWidget *>(subtitle_)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

QSize StaffMenuRow::sizeHint() const
{
    const QSize hint = layout()->sizeHint();
    // A layout hint of 50 gives a row 64 high, a hint of 80 stays 80.
    return {hint.width(), std::max(kMinHeight, hint.height())};
}

QSize StaffMenuRow::minimumSizeHint() const
{
    const QSize least = layout()->minimumSize();
    return {least.width(), std::max(kMinHeight, least.height())};
}

void StaffMenuRow::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // StaffMenu disables rows after building them, so the ink set in the constructor has to be
    // redone here. A new parent may bring another theme.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ParentChange)
        restyle();
}

void StaffMenuRow::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    // A row outside a themed tree keeps its plain labels until it gets a parent with a theme, when
    // changeEvent calls this again.
    if (!theme)
        return;
    const QColor ink = isEnabled() ? theme->colors.text : theme->colors.textMuted;
    icon_->setPixmap(ui::Glyph::pixmap(glyph_, kIconSize, ink, devicePixelRatioF()));
    ui::TextStyle title = theme->text.titleMedium;
    title.size = kTitleSize;
    title.weight = 600;
    title.color = ink;
    ui::applyTextStyle(*title_, title);
    ui::TextStyle subtitle = theme->text.bodyMedium;
    subtitle.size = kSubtitleSize;
    subtitle.color = theme->colors.textMuted;
    ui::applyTextStyle(*subtitle_, subtitle);
}

void StaffMenuRow::paintEvent(QPaintEvent *)
{
    // Only an enabled row that is pressed or under the mouse gets a fill; the child labels paint
    // themselves on top of it.
    if (!isEnabled() || !(isDown() || underMouse()))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::StudioTheme::colors(this).panel);
    painter.drawRoundedRect(QRectF(rect()), kRowRadius, kRowRadius);
}

StaffMenu::StaffMenu(const KioskController &kiosk, QWidget *parent) : KioskModal(kWidth, parent)
{
    setObjectName(QStringLiteral("staff-menu"));
    // The base constructor has applied the theme by now, so its styles can be read here.
    const ui::StudioThemeData &theme = ui::StudioTheme::of(this);
    cardLayout()->setSpacing(8);

    auto *title = new QLabel(l10n::tr(QStringLiteral("Staff menu")), card());
    title->setObjectName(QStringLiteral("staff-menu-title"));
    ui::applyTextStyle(*title, theme.text.headlineSmall);
    cardLayout()->addWidget(title);

    if (const std::optional<OnlineOrder> order = kiosk.onlineOrder()) {
        auto *line = new QLabel(order->code + QStringLiteral(" · ") + order->customerName, card());
        line->setObjectName(QStringLiteral("staff-menu-order"));
        ui::TextStyle small = theme.text.bodySmall;
        small.color = theme.colors.textMuted;
        ui::applyTextStyle(*line, small);
        cardLayout()->addWidget(line);
    }

    struct Row {
        StaffAction action;
        const char *key;
        char32_t glyph;
        QString title;
        QString subtitle;
        bool enabled;
    };
    // enabled is read from the kiosk once, here. On the welcome step without an online order just
    // the exit row can be tapped; with an order on a later step all three can.
    const Row rows[] = {
        {StaffAction::skip, "kiosk-staff-skip", kSkipGlyph, l10n::tr(QStringLiteral("Skip to the next step")),
         l10n::tr(QStringLiteral("Moves the customer on, e.g. when the camera is stuck")),
         kiosk.step() != KioskStep::welcome},
        {StaffAction::end, "kiosk-staff-end", kEndGlyph, l10n::tr(QStringLiteral("End this session")),
         l10n::tr(QStringLiteral("Ends the shoot now; the customer gets the QR of their order")),
         kiosk.onlineOrder().has_value()},
        {StaffAction::exit, "kiosk-staff-exit", kExitGlyph, l10n::tr(QStringLiteral("Exit the kiosk")),
         l10n::tr(QStringLiteral("Back to the studio. An unfinished order can be resumed with its PIN.")), true},
    };
    for (const Row &row : rows) {
        auto *button = new StaffMenuRow(row.glyph, row.title, row.subtitle, card());
        button->setObjectName(QString::fromLatin1(row.key));
        button->setEnabled(row.enabled);
        // The action is captured by value, since rows is gone when the click comes. The enum gives
        // the codes 0 for skip, 1 for end and 2 for exit.
        connect(button, &QAbstractButton::clicked, this, [this, action = row.action] { finish(int(action)); });
        cardLayout()->addWidget(button);
    }

    auto *cancel = new QPushButton(l10n::tr(QStringLiteral("Cancel")), card());
    cancel->setObjectName(QStringLiteral("kiosk-staff-cancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    // Dismissing sends no code, so choose gives none, the same as for Escape or a tap beside the
    // card.
    connect(cancel, &QPushButton::clicked, this, [this] { dismiss(); });
    cardLayout()->addWidget(cancel, 0, Qt::AlignRight);
}

QCoro::Task<std::optional<StaffAction>> StaffMenu::choose(ui::RouteStack &routes, const KioskController &kiosk)
{
    const std::optional<int> code =
        co_await KioskModal::run(new StaffMenu(kiosk), routes, QStringLiteral("staff-menu"));
    // The optional itself is tested, not its number: code 0 is a real choice, skip, and differs
    // from none.
    if (!code)
        co_return std::nullopt;
    co_return static_cast<StaffAction>(*code);
}

} // namespace lumivare
