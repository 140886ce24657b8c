/*
 * Shows how far the running export has come, as a button in the bar and as a popup card below it.
 * Both read the same ExportService and refresh themselves on its changed signal; neither keeps a
 * count of its own. An export counts as running while fewer photos are done than were asked for.
 * The button owns the card, fills and places it on each opening, and the card can open the export
 * folder through the callback.
 */
#include "ui/home/export_progress.h"

#include "controller/app_controller.h"
#include "export/export_service.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kProgressGlyph = 0xE8B5; // schedule
constexpr int kRing = 16;

// 0 of 0 and 12 of 12 both count as not running, so no separate flag is needed.
bool exporting(const ExportService &exports)
{
    return exports.exportDone() < exports.exportTotal();
}

} // namespace

// Draws a full circle in the track colour and over it an arc for the part done.
QPixmap progressRing(int done, int total, int size, const QColor &track, const QColor &fill, qreal ratio)
{
    // The pixmap is made in device pixels, 32 by 32 for size 16 at ratio 2. Setting the ratio
    // before painting lets all the coordinates below stay in the 0..16 range.
    QPixmap ring(QSize(size, size) * ratio);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max(2.0, size / 8.0);
    // A stroke lies half on each side of its outline, so the box shrinks by half the pen. Size 16
    // has a pen of 2 and a box from 1 to 15; without this the edges would be cut off.
    const QRectF box = QRectF(0, 0, size, size).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(track, pen));
    painter.drawEllipse(box);
    painter.setPen(QPen(fill, pen, Qt::SolidLine, Qt::RoundCap));
    // Without a total a quarter arc stands in, which also avoids dividing by zero. The clamp keeps
    // a count beyond the total at one full turn.
    const double part = total > 0 ? std::clamp(double(done) / total, 0.0, 1.0) : 0.25;
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. 90 * 16
    // therefore starts at the top and the minus sign runs clockwise: 3 of 12 gives a span of
    // -1440, a quarter turn.
    painter.drawArc(box, 90 * 16, -qRound(part * 360 * 16));
    return ring;
}

// As a Qt::Popup the card is a window of its own that closes on a click outside it, yet its parent
// still deletes it.
ExportProgressCard::ExportProgressCard(AppController &controller, std::function<void(const QString &)> openOnDesktop,
                                       QWidget *parent)
    : QFrame(parent, Qt::Popup), controller_(controller), openOnDesktop_(std::move(openOnDesktop)),
      title_(new QLabel(this)), bar_(new QProgressBar(this)), count_(new QLabel(this)), error_(new QLabel(this)),
      open_(new QPushButton(this))
{
    setObjectName(QStringLiteral("topbar-progress-card"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    title_->setObjectName(QStringLiteral("topbar-progress-title"));
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    count_->setObjectName(QStringLiteral("topbar-progress-count"));
    error_->setObjectName(QStringLiteral("topbar-progress-error"));
    error_->setWordWrap(true);
    open_->setObjectName(QStringLiteral("topbar-progress-open"));
    connect(open_, &QPushButton::clicked, this, [this] { openExportFolder(); });
    for (QWidget *part : {static_cast<QWidget *>(title_), static_cast<QWidget *>(bar_), static_cast<QWidget *>(count_),
                          static_cast<QWidget *>(error_), static_cast<QWidget *>(open_)})
        column->addWidget(part);
    connect(&controller_.exports(), &ExportService::changed, this, &ExportProgressCard::refresh);
    refresh();
}

void ExportProgressCard::refresh()
{
    const ExportService &exports = controller_.exports();
    title_->setText(l10n::tr(QStringLiteral("Export progress")));
    const bool running = exporting(exports);
    bar_->setVisible(running);
    // The range is set before the value because QProgressBar ignores a value outside its range.
    // The maximum is at least 1, since 0 to 0 would turn the bar into a busy indicator.
    bar_->setRange(0, std::max(1, exports.exportTotal()));
    bar_->setValue(exports.exportDone());
    count_->setText(running ? l10n::tr(QStringLiteral("{done} of {total} photos"),
                                       {{QStringLiteral("done"), QString::number(exports.exportDone())},
                                        {QStringLiteral("total"), QString::number(exports.exportTotal())}})
                            : l10n::tr(QStringLiteral("No export running")));
    // The error does not depend on a running export: it stays on the card for as long as the
    // service reports one.
    error_->setVisible(exports.lastError().has_value());
    error_->setText(exports.lastError().value_or(QString()));
    open_->setText(l10n::tr(QStringLiteral("Open export folder")));
    open_->setEnabled(exports.folderFor(controller_.library()).has_value());
    // The theme is looked up from the parent, the button in the bar; the card itself is asked only
    // when it has no parent.
    if (const StudioThemeData *theme = StudioTheme::find(parentWidget() ? parentWidget() : this)) {
        const StudioColors &colors = theme->colors;
        const QString sheet =
            QStringLiteral("QFrame#topbar-progress-card { background: %1; border: 1px solid %2; border-radius: 12px; }"
                           "QLabel { color: %3; background: transparent; }"
                           "QLabel#topbar-progress-title { font-weight: 600; }"
                           "QLabel#topbar-progress-error { color: %4; }"
                           "QProgressBar { background: %5; border: none; border-radius: 3px; }"
                           "QProgressBar::chunk { background: %6; border-radius: 3px; }"
                           "QPushButton { color: %3; background: %7; border: 1px solid %2; border-radius: 8px;"
                           " padding: 6px 10px; }"
                           "QPushButton:disabled { color: %8; }")
                .arg(colors.surface.name(), colors.line.name(), colors.text.name(), colors.danger.name(),
                     colors.accentSoft.name(), colors.accent.name(), colors.panel.name(), colors.textMuted.name());
        // refresh() runs on every export change, so the sheet is set only when a colour has
        // changed.
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
    // The bar and the error line come and go, so the height is fitted again; the width stays
    // fixed.
    adjustSize();
}

// False means that no folder is known and nothing was done. True does not promise that a folder
// was opened: neither the creation of the folder nor the callback is checked.
bool ExportProgressCard::openExportFolder()
{
    const std::optional<QString> folder = controller_.exports().folderFor(controller_.library());
    if (!folder)
        return false;
    // The desktop's result is not waited for; a folder it cannot show is its own business.
    QDir().mkpath(*folder);
    if (openOnDesktop_)
        openOnDesktop_(*folder);
    return true;
}

// The card is a child of the button and so goes away with it; it stays hidden until the first
// click.
ProgressButton::ProgressButton(AppController &controller, std::function<void(const QString &)> openOnDesktop,
                               QWidget *parent)
    : QToolButton(parent), controller_(controller),
      card_(new ExportProgressCard(controller, std::move(openOnDesktop), this))
{
    setObjectName(QStringLiteral("topbar-progress"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(kRing, kRing));
    card_->hide();
    connect(this, &QToolButton::clicked, this, &ProgressButton::toggleCard);
    connect(&controller_.exports(), &ExportService::changed, this, &ProgressButton::refresh);
    refresh();
}

// The text is set with or without a theme, for example "3/12" while exporting; the icon waits for
// the theme's colours.
void ProgressButton::refresh()
{
    const ExportService &exports = controller_.exports();
    const StudioThemeData *theme = StudioTheme::find(this);
    if (exporting(exports)) {
        setText(QStringLiteral("%1/%2").arg(exports.exportDone()).arg(exports.exportTotal()));
        if (theme)
            setIcon(QIcon(progressRing(exports.exportDone(), exports.exportTotal(), kRing, theme->colors.accentSoft,
                                       theme->colors.accent, devicePixelRatioF())));
    } else {
        setText(l10n::tr(QStringLiteral("Progress")));
        if (theme)
            setIcon(Glyph::icon(kProgressGlyph, kRing, theme->colors.text));
    }
    // The card already follows the service's signal. This passes on direct calls of refresh(), and
    // a hidden card can wait because opening it refreshes it.
    if (card_->isVisible())
        card_->refresh();
}

void ProgressButton::toggleCard()
{
    if (card_->isVisible()) {
        card_->hide();
        return;
    }
    // Filled before it is shown, so the card appears with current texts and at its final height.
    card_->refresh();
    // A popup is placed in screen coordinates, hence mapToGlobal. The point lies below the
    // button's lower edge and is shifted from its left edge by kCardLeft.
    card_->move(mapToGlobal(QPoint(-kCardLeft, height() + kCardDown)));
    card_->show();
}

} // namespace lumivare::ui
