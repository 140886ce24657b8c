/*
 * Shows the app's print settings inside the event setup and sends changes to them back to the
 * print service. Controls do not update themselves: a button or menu calls update() on the
 * service, and its changed signal leads to refresh(), which writes the stored values into the
 * widgets again. The print limit is the exception, since it lives as text in its field until the
 * owner reads it through limitField(). Folding is local state in open_, also applied by refresh().
 */
#include "event/setup_dialog/event_print_part.h"

#include "base/errors.h"
#include "event/event_log.h"
#include "event/setup_dialog/event_setup_form.h"
#include "kiosk/style/drop_down_button.h"
#include "l10n/tr.h"
#include "print/print_service.h"
#include "print/print_size.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/switch_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <limits>

namespace lumivare::ui {

namespace {

constexpr char32_t kPrintGlyph = 0xe8ad;
constexpr char32_t kMoreGlyph = 0xe5cf;
constexpr char32_t kLessGlyph = 0xe5ce;
constexpr char32_t kMinusGlyph = 0xe15b;
constexpr char32_t kPlusGlyph = 0xe145;

// The summary row: a tap anywhere on it folds or unfolds the settings.
class SummaryRow : public QWidget {
public:
    // The callback is called unchecked on release, so it must not be empty.
    SummaryRow(std::function<void()> tapped, QWidget *parent) : QWidget(parent), tapped_(std::move(tapped))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the row and released outside does nothing, as with a button.
        // The button inside the row accepts its own clicks, so one tap on it does not toggle
        // twice.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            tapped_();
    }

private:
    std::function<void()> tapped_;
};

QPushButton *textButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Creates the widgets without texts or icons; the refresh() at the end fills them in, so it has to
// come after the last widget is made.
EventPrintPart::EventPrintPart(PrintService &printing, QWidget *parent) : QWidget(parent), printing_(printing)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    row_ = new SummaryRow([this] { toggleOpen(); }, this);
    row_->setObjectName(QStringLiteral("event-print-settings"));
    auto *rowLine = new QHBoxLayout(row_);
    rowLine->setContentsMargins(0, 4, 0, 4);
    rowIcon_ = new QLabel(row_);
    rowTitle_ = new QLabel(row_);
    summary_ = new QLabel(row_);
    summary_->setObjectName(QStringLiteral("event-print-summary"));
    summary_->setWordWrap(true);
    openButton_ = textButton(QStringLiteral("event-print-open"), row_);
    openButton_->setProperty("variant", QStringLiteral("text"));
    // Right to left puts the arrow icon after the text.
    openButton_->setLayoutDirection(Qt::RightToLeft);
    connect(openButton_, &QPushButton::clicked, this, [this] { toggleOpen(); });
    rowLine->addWidget(rowIcon_);
    rowLine->addWidget(rowTitle_);
    rowLine->addWidget(summary_, 1);
    rowLine->addWidget(openButton_);
    column->addWidget(row_);

    settings_ = new QWidget(this);
    auto *form = new QVBoxLayout(settings_);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(6);
    limitLabel_ = new QLabel(settings_);
    limit_ = new QLineEdit(settings_);
    limit_->setObjectName(QStringLiteral("event-limit"));
    // Numbers from 0 up to the largest int can be typed. Empty text counts as unfinished input and
    // is let through, which is how the host asks for no limit.
    limit_->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), limit_));
    limit_->setInputMethodHints(Qt::ImhDigitsOnly);
    limit_->setMaximumWidth(200);
    limitHint_ = new QLabel(settings_);
    form->addWidget(limitLabel_);
    form->addWidget(limit_);
    form->addWidget(limitHint_);

    auto *printerLine = new QHBoxLayout;
    printerIcon_ = new QLabel(settings_);
    printerName_ = new QLabel(settings_);
    printerName_->setObjectName(QStringLiteral("event-printer-name"));
    printerName_->setWordWrap(true);
    printer_ = textButton(QStringLiteral("event-printer"), settings_);
    connect(printer_, &QPushButton::clicked, this, [this] {
        // The service is a parameter and not a capture: a coroutine keeps its parameters in its
        // own frame, while captures would vanish with this temporary lambda at the first
        // suspension. The service must outlive the choosing. Errors are caught inside because
        // nobody waits for the returned task.
        [](PrintService &service) -> QCoro::Task<> {
            try {
                co_await service.choosePrinter();
            } catch (const std::exception &error) {
                qCWarning(lcEvent).noquote() << "[event] choose printer:" << errorText(error);
            }
        }(printing_);
    });
    printerLine->addWidget(printerIcon_);
    printerLine->addWidget(printerName_, 1);
    printerLine->addWidget(printer_);
    form->addLayout(printerLine);

    auto *paperLine = new QHBoxLayout;
    paperLabel_ = new QLabel(settings_);
    paper_ = new DropDownButton(settings_);
    paper_->setObjectName(QStringLiteral("event-paper"));
    connect(paper_, &DropDownButton::chosen, this, [this](const QString &member) {
        // Text that names no known size changes nothing.
        if (const std::optional<PrintSize> size = printSizeFromText(member))
            printing_.update({.size = *size});
    });
    paperLine->addWidget(paperLabel_);
    paperLine->addWidget(paper_);
    paperLine->addSpacing(16);
    fewer_ = textButton(QStringLiteral("event-copies-minus"), settings_);
    copies_ = new QLabel(settings_);
    copies_->setObjectName(QStringLiteral("event-copies"));
    copies_->setAlignment(Qt::AlignCenter);
    copies_->setMinimumWidth(36);
    more_ = textButton(QStringLiteral("event-copies-plus"), settings_);
    // The new count is worked out from the stored one and not from the label. No bounds are
    // checked here; refresh() disables the button at 1, and the plus button at 99.
    connect(fewer_, &QPushButton::clicked, this, [this] { printing_.update({.copies = printing_.copies() - 1}); });
    connect(more_, &QPushButton::clicked, this, [this] { printing_.update({.copies = printing_.copies() + 1}); });
    paperLine->addWidget(fewer_);
    paperLine->addWidget(copies_);
    paperLine->addWidget(more_);
    paperLine->addStretch(1);
    form->addLayout(paperLine);

    dialog_ = new SwitchRow(settings_);
    dialog_->setObjectName(QStringLiteral("event-print-dialog"));
    connect(dialog_, &SwitchRow::toggled, this, [this](bool on) { printing_.update({.askEachTime = on}); });
    form->addWidget(dialog_);
    column->addWidget(settings_);
    settings_->hide();

    connect(&printing_, &PrintService::changed, this, &EventPrintPart::refresh);
    // The summary quotes the limit, so it must follow the typing. refresh() does not write to this
    // field, so this cannot loop or move the cursor.
    connect(limit_, &QLineEdit::textChanged, this, &EventPrintPart::refresh);
    refresh();
}

// Either a URL or a name counts as a printer. Where one is shown, the name is preferred and the
// URL stands in for it.
bool EventPrintPart::hasPrinter() const
{
    return printing_.printerUrl().has_value() || printing_.printerName().has_value();
}

// Joins printer, paper, copies and limit with commas. With 2 copies and a parsed limit of 300 the
// text ends in "2×, up to 300 prints"; without a limit that last part is left out.
QString EventPrintPart::summary() const
{
    QStringList parts;
    parts << (hasPrinter() ? printing_.printerName().value_or(printing_.printerUrl().value_or(QString()))
                           : l10n::tr(QStringLiteral("No printer chosen")));
    parts << label(printing_.size());
    parts << l10n::tr(QStringLiteral("{n}×"), {{"n", QString::number(printing_.copies())}});
    if (const std::optional<qint64> limit = printLimitOf(limit_->text()))
        parts << l10n::tr(QStringLiteral("up to {n} prints"), {{"n", QString::number(*limit)}});
    return parts.join(QStringLiteral(", "));
}

void EventPrintPart::toggleOpen()
{
    open_ = !open_;
    refresh();
}

// Sets texts, icons and states in one go from the service and open_. It can be called at any time
// after construction, and a language or theme change needs nothing more than another call.
void EventPrintPart::refresh()
{
    const StudioThemeData &theme = StudioTheme::of(this);
    const bool printer = hasPrinter();
    // A missing printer turns both printer icons and the summary line to the error colour, so it
    // is noticed even while the settings are folded.
    const QColor iconColor = printer ? theme.scheme.onSurfaceVariant : theme.scheme.error;
    rowIcon_->setPixmap(Glyph::pixmap(kPrintGlyph, 20, iconColor, devicePixelRatioF()));
    printerIcon_->setPixmap(Glyph::pixmap(kPrintGlyph, 20, iconColor, devicePixelRatioF()));
    rowTitle_->setText(l10n::tr(QStringLiteral("Printing")));
    summary_->setText(summary());
    QPalette palette = summary_->palette();
    palette.setColor(QPalette::WindowText, printer ? theme.scheme.onSurfaceVariant : theme.scheme.error);
    summary_->setPalette(palette);
    openButton_->setText(open_ ? l10n::tr(QStringLiteral("Hide")) : l10n::tr(QStringLiteral("Settings")));
    openButton_->setIcon(Glyph::icon(open_ ? kLessGlyph : kMoreGlyph, 18, theme.scheme.primary));
    settings_->setVisible(open_);

    limitLabel_->setText(l10n::tr(QStringLiteral("Print limit")));
    limitHint_->setText(l10n::tr(QStringLiteral("Empty for no limit")));
    printerName_->setText(
        printer ? printing_.printerName().value_or(printing_.printerUrl().value_or(QString()))
                : l10n::tr(QStringLiteral("No printer chosen: every print would open the print dialog.")));
    printer_->setText(printer ? l10n::tr(QStringLiteral("Change")) : l10n::tr(QStringLiteral("Choose printer")));
    paperLabel_->setText(l10n::tr(QStringLiteral("Paper")));
    QList<DropDownButton::Choice> sizes;
    for (const PrintSize size : kPrintSizes)
        sizes.append({toText(size), label(size), QStringLiteral("event-paper-") + toText(size)});
    // The choices are replaced on every refresh because their labels are translated; the current
    // size is set afterwards, once its entry is there.
    paper_->setChoices(sizes);
    paper_->setCurrent(toText(printing_.size()));
    fewer_->setToolTip(l10n::tr(QStringLiteral("Fewer copies")));
    fewer_->setIcon(Glyph::icon(kMinusGlyph, 18, theme.scheme.onSurface, theme.scheme.outline));
    fewer_->setEnabled(printing_.copies() > 1);
    copies_->setText(l10n::tr(QStringLiteral("{n}×"), {{"n", QString::number(printing_.copies())}}));
    more_->setToolTip(l10n::tr(QStringLiteral("More copies")));
    more_->setIcon(Glyph::icon(kPlusGlyph, 18, theme.scheme.onSurface, theme.scheme.outline));
    // Copies stay between 1 and 99 through these two buttons.
    more_->setEnabled(printing_.copies() < 99);
    dialog_->setTitle(l10n::tr(QStringLiteral("Open the printer dialog for every print")));
    dialog_->setSubtitle(
        l10n::tr(QStringLiteral("To set the printer’s own options there: cutting in two, landscape or portrait.")));
    // refresh() runs on the service's own notification, and toggled is wired to an update of that
    // service, so the stored value goes in through the quiet setter.
    dialog_->setCheckedQuietly(printing_.askEachTime());
    // Without a printer each print would open the dialog anyway, as the text above says, so the
    // switch has nothing to decide.
    dialog_->setVisible(printer);
}

void EventPrintPart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // refresh() sets palettes and icons, which can bring further change events back here; the flag
    // stops them from starting a refresh inside a refresh.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) && !restyling_) {
        restyling_ = true;
        refresh();
        restyling_ = false;
    }
}

} // namespace lumivare::ui
