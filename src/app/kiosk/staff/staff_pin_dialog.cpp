/*
 * Collects digits from the keypad and compares them with the PIN once the lengths match. digit and
 * the keypad's two editing callbacks change entered_ and then call refresh, which brings the dots
 * and the warning line up to date. ask runs the dialog and maps its result code to true, false or
 * none.
 */
#include "kiosk/staff/staff_pin_dialog.h"

#include "kiosk/controls/pin_pad.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr int kCloseSize = 26;
constexpr int kWrongLineHeight = 20;
constexpr qreal kWrongSize = 15;
// Result codes for finish. Close has its own code, so ask can tell it from a dismissal, which has
// none.
constexpr int kClosed = 0;
constexpr int kRight = 1;

} // namespace

StaffPinDialog::StaffPinDialog(QString pin, QWidget *parent) : KioskModal(kWidth, parent), pin_(std::move(pin))
{
    setObjectName(QStringLiteral("staff-pin-dialog"));
    const ui::StudioThemeData &theme = ui::StudioTheme::of(this);

    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(l10n::tr(QStringLiteral("Staff PIN")), card());
    title->setObjectName(QStringLiteral("staff-pin-title"));
    ui::applyTextStyle(*title, theme.text.headlineSmall);
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton(card());
    close->setAutoRaise(true);
    close->setIcon(ui::Glyph::icon(kCloseGlyph, kCloseSize, theme.colors.text));
    close->setIconSize(QSize(kCloseSize, kCloseSize));
    // 26 + 20 gives a 46 by 46 button around the 26 icon, a larger target for a finger.
    close->setFixedSize(kCloseSize + 20, kCloseSize + 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setObjectName(QStringLiteral("staff-pin-close"));
    close->setToolTip(l10n::tr(QStringLiteral("Close")));
    connect(close, &QAbstractButton::clicked, this, [this] { finish(kClosed); });
    titleRow->addWidget(close);
    cardLayout()->addLayout(titleRow);

    dots_ = new PinDots(int(pin_.size()), 0, card());
    cardLayout()->addWidget(dots_, 0, Qt::AlignHCenter);

    wrongLine_ = new QLabel(card());
    wrongLine_->setObjectName(QStringLiteral("staff-pin-wrong"));
    // The fixed height keeps the keypad in place when the warning appears or goes.
    wrongLine_->setFixedHeight(kWrongLineHeight);
    wrongLine_->setAlignment(Qt::AlignCenter);
    ui::TextStyle warning = theme.text.bodyMedium;
    warning.size = kWrongSize;
    warning.color = theme.colors.warn;
    ui::applyTextStyle(*wrongLine_, warning);
    cardLayout()->addWidget(wrongLine_);

    pad_ = new PinPad([this](const QString &d) { digit(d); },
                      [this] {
                          // Clearing and deleting leave wrong_ as it is; the warning goes with the
                          // next digit.
                          entered_.clear();
                          refresh();
                      },
                      [this] {
                          entered_.chop(1);
                          refresh();
                      },
                      kKeyHeight, true, card());
    cardLayout()->addWidget(pad_);
    refresh();
}

QCoro::Task<std::optional<bool>> StaffPinDialog::ask(ui::RouteStack &routes, QString pin)
{
    const std::optional<int> code =
        co_await KioskModal::run(new StaffPinDialog(std::move(pin)), routes, QStringLiteral("staff-pin"));
    if (!code)
        co_return std::nullopt;
    co_return *code == kRight;
}

void StaffPinDialog::digit(const QString &digit)
{
    // A full entry is the right PIN waiting for the dialog to close, so further digits are
    // dropped. With an empty PIN this drops every digit.
    if (entered_.size() >= pin_.size())
        return;
    entered_ += digit;
    wrong_ = false;
    if (entered_.size() == pin_.size()) {
        // For the PIN 1234, the digits 1, 2, 3 just fill three dots; a 4 then finishes with
        // kRight, while a 5 empties the entry and shows the warning.
        if (entered_ == pin_) {
            refresh();
            finish(kRight);
            return;
        }
        entered_.clear();
        wrong_ = true;
    }
    refresh();
}

void StaffPinDialog::refresh()
{
    dots_->set(int(pin_.size()), int(entered_.size()));
    wrongLine_->setText(wrong_ ? l10n::tr(QStringLiteral("Wrong PIN")) : QString());
}

} // namespace lumivare
