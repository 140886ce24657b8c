/*
 * Shows a photo's edit steps as a column of clickable rows, newest on top, and restores the step
 * that is clicked. Data flows one way: Library::changed runs refresh, which reads the entries and
 * the current index, fits the number of rows to them and writes each row through setContent. A
 * click goes back to the library with the entry index stored on the row and touches no row itself.
 * Rows are kept between refreshes, so what a row stands for can change during its life.
 */
#include "ui/panels/history_panel.h"

#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/glyph.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kRadioOnGlyph = 0xE837;
constexpr char32_t kRadioOffGlyph = 0xE836;
constexpr int kRowHeight = 44;
constexpr int kFirstRowHeight = 36;
constexpr int kIconSize = 20;
constexpr int kPadding = 10;

} // namespace

HistoryRow::HistoryRow(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The title lives in the button's own text, while time and kind are fields here. Unchanged content
// returns early, so a refresh of the whole list repaints just the rows that differ.
void HistoryRow::setContent(const QString &title, const QString &time, Kind kind)
{
    if (title == text() && time == time_ && kind == kind_)
        return;
    setText(title);
    time_ = time;
    kind_ = kind;
    // An empty time selects the one-line layout: 36 px here, in sizeHint and in paintEvent,
    // against 44 px with a time. All three test time_, so keep them in step.
    setFixedHeight(time_.isEmpty() ? kFirstRowHeight : kRowHeight);
    updateGeometry();
    update();
}

QSize HistoryRow::sizeHint() const
{
    return {200, time_.isEmpty() ? kFirstRowHeight : kRowHeight};
}

void HistoryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const StudioThemeData *theme = StudioTheme::find(this);
    const QColor accent = theme ? theme->colors.accent : palette().highlight().color();
    const QColor plain = theme ? theme->colors.text : palette().text().color();
    const QColor muted = theme ? theme->colors.textMuted : palette().mid().color();
    const bool current = kind_ == Kind::current;
    if (current) {
        QColor fill = accent;
        fill.setAlphaF(0.1f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    // The current step wins over the other kinds; a past step uses the plain text colour.
    const QColor ink = current ? accent : (kind_ == Kind::redo ? muted : plain);
    const QRectF icon(kPadding, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    Glyph::paint(painter, icon, current ? kRadioOnGlyph : kRadioOffGlyph, current ? accent : muted);

    // The icon spans 10 to 30, so text starts at 42; a 200 px wide row leaves 200 - 42 - 10 = 148
    // px, and a longer title is elided to that.
    const qreal left = icon.right() + 12;
    const QRectF textBox(left, 0, width() - left - kPadding, height());
    const TextStyles *styles = theme ? &theme->text : nullptr;
    QFont titleFont = styles ? styles->bodyMedium.font() : font();
    if (current)
        titleFont.setWeight(QFont::Medium);
    const QFontMetricsF titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.setPen(ink);
    const QString title = titleMetrics.elidedText(text(), Qt::ElideRight, textBox.width());
    if (time_.isEmpty()) {
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, title);
        return;
    }
    const QFont timeFont = styles ? styles->bodySmall.font() : font();
    const QFontMetricsF timeMetrics(timeFont);
    // Title and time are centred as one block. With line heights of 17 and 15 in a 44 px row, the
    // block is 32, the title starts at 6 and the time at 23.
    const qreal block = titleMetrics.height() + timeMetrics.height();
    const qreal top = (height() - block) / 2;
    painter.drawText(QRectF(left, top, textBox.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
    painter.setFont(timeFont);
    painter.setPen(current ? accent : muted);
    painter.drawText(QRectF(left, top + titleMetrics.height(), textBox.width(), timeMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, time_);
}

HistoryPanel::HistoryPanel(AppController &app, PhotoPtr photo, QWidget *parent)
    : QWidget(parent), app_(app), photo_(std::move(photo)), rows_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("history-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(0);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(2);
    column->addLayout(rows_);
    column->addStretch(1);
    connect(&app_.library(), &Library::changed, this, &HistoryPanel::refresh);
    refresh();
}

// Without a photo no panel is made, because refresh dereferences photo_ unchecked.
PanelFrame::BodyMaker HistoryPanel::maker()
{
    return [](AppController &app, const PhotoPtr &photo, QWidget *parent) -> QWidget * {
        if (!photo)
            return nullptr;
        return new HistoryPanel(app, photo, parent);
    };
}

QString HistoryPanel::timeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

// A label such as "Crop: Square" is translated as "Crop" and "Square" and joined again; one
// without the separator is translated whole.
QString HistoryPanel::titleOf(const QString &label)
{
    const QString separator = QStringLiteral(": ");
    QStringList pieces = label.split(separator);
    for (QString &piece : pieces)
        piece = l10n::tr(piece);
    return pieces.join(separator);
}

void HistoryPanel::refresh()
{
    Library &library = app_.library();
    const QList<HistoryEntry> &entries = library.historyOf(*photo_);
    const int current = library.historyIndexOf(*photo_);
    const auto count = entries.size();
    // Surplus rows leave from the end. They are hidden at once but deleted later, since a refresh
    // may run inside the click of the very row that goes.
    while (shown_.size() > count) {
        HistoryRow *gone = shown_.takeLast();
        rows_->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    while (shown_.size() < count) {
        auto *row = new HistoryRow(this);
        // The row's entry is looked up at the tap: rows are reused as the list grows and shrinks.
        connect(row, &QAbstractButton::clicked, this, [this, row] {
            // The index is checked against the history as it is at the click, so an entry that has
            // since gone is ignored.
            const int index = row->property("entry").toInt();
            if (index >= 0 && index < app_.library().historyOf(*photo_).size())
                app_.library().restore(*photo_, index);
        });
        rows_->addWidget(row);
        shown_.append(row);
    }
    for (qsizetype position = 0; position < count; ++position) {
        // Rows run newest first, entries oldest first: with 4 entries, position 0 shows entry 3
        // and position 3 shows entry 0.
        const int index = int(count - 1 - position);
        const HistoryEntry &entry = entries[index];
        HistoryRow *row = shown_[position];
        row->setObjectName(QStringLiteral("history-row-%1").arg(index));
        row->setProperty("entry", index);
        // With current at 2 of 4 entries, entry 3 is redo and entries 0 and 1 are past. Entry 0
        // gets no time and so the shorter row.
        const auto kind = index == current ? HistoryRow::Kind::current
                                           : (index > current ? HistoryRow::Kind::redo : HistoryRow::Kind::past);
        row->setContent(titleOf(entry.label), index == 0 ? QString() : timeText(entry.time), kind);
    }
}

} // namespace lumivare::ui
