/*
 * Builds the tool rail in two shapes, a vertical column or a horizontal strip, and paints its
 * entries by hand. The constructor builds one Entry per tool, then sets texts and icons, then
 * applies the state, in that order because the last two steps walk the finished list. A click only
 * calls the host's callback; the highlight moves when the host answers with setState(). From there
 * each Entry receives a mark and a dot, and it works out its fading tint from the shared clock at
 * paint time.
 */
#include "ui/panels/studio_rail.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

// Sizes are in logical pixels. A strip entry is one pixel lower than the strip, which leaves room
// for the divider line above the row.
constexpr int kRailWidth = 64, kEntryHeight = 48;
constexpr int kStripHeight = 64, kStripEntryWidth = 68;
constexpr int kRailIcon = 24, kStripIcon = 22, kDot = 4;
constexpr qreal kTintAlpha = 0.16;
constexpr qreal kShortLabelPoints = 10.5;
// About sixty repaints a second; a 200 ms fade takes about thirteen ticks.
constexpr Milliseconds kFrame{16};
constexpr char32_t kSettingsGlyph = 0xE8B8;  // settings
constexpr char32_t kShortcutsGlyph = 0xE312; // keyboard
constexpr char32_t kHelpGlyph = 0xE887;      // help

// Scales the alpha the colour already has instead of replacing it, so a translucent theme colour
// stays proportionally fainter. An opaque accent at half strength comes out at 0.16 * 0.5 = 0.08.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

// The key doubles as the widget's object name, so style sheets and findChild can reach a single
// entry: colorMatch gives "rail-colorMatch" or "strip-colorMatch".
QString elementKey(bool horizontal, StudioPanel panel)
{
    return (horizontal ? QStringLiteral("strip-") : QStringLiteral("rail-")) +
           QString::fromLatin1(studioPanelInfo(panel).member);
}

// The flag gives the direction of the line itself, not of the rail: the vertical rail and the
// strip both ask for a horizontal line.
QFrame *divider(QWidget *parent, bool vertical)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rail-divider"));
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

StudioRail::Entry::Entry(StudioPanel panel, bool horizontal, Clock &clock, QWidget *parent)
    : QAbstractButton(parent), panel_(panel), horizontal_(horizontal), clock_(clock)
{
    setObjectName(elementKey(horizontal, panel));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the entry, but a mouse click does not take the keyboard focus away from where it
    // was.
    setFocusPolicy(Qt::TabFocus);
    if (horizontal)
        setFixedSize(kStripEntryWidth, kStripHeight - 1);
    else
        setFixedSize(kRailWidth, kEntryHeight);
}

StudioRail::Entry::~Entry() = default;

void StudioRail::Entry::setMarked(bool marked)
{
    // setState() calls this for each entry on each change, so an unchanged mark must return here
    // or the fade would start again.
    if (marked == marked_)
        return;
    // Read the strength before the fields below change, because tint() computes from them. An
    // entry unmarked 50 ms into its fade-in starts the way back from 0.25 instead of jumping to 1.
    tintFrom_ = tint();
    marked_ = marked;
    tintTo_ = marked ? 1 : 0;
    tintStarted_ = clock_.now();
    // The ticks only ask for repaints; the strength comes from the clock. Once kTint has passed
    // the timer is dropped, so a resting entry costs nothing. A new change of mark replaces a
    // timer that is still running.
    frames_ = clock_.periodic(kFrame, [this] {
        update();
        if (tintStarted_.msecsTo(clock_.now()) >= kTint.count())
            frames_.reset();
    });
    update();
}

void StudioRail::Entry::setDot(bool dot)
{
    if (dot != dot_) {
        dot_ = dot;
        update();
    }
}

// Linear blend from tintFrom_ to tintTo_ over kTint, computed from elapsed time, so a late or
// skipped frame still shows the right strength. Fading in from 0, 50 ms of 200 gives 0.25. The
// bound holds the result at the end value after the fade and at the start value if the clock steps
// back.
qreal StudioRail::Entry::tint() const
{
    // Never marked yet: there is no start time to measure from, and the target is still 0.
    if (!tintStarted_.isValid())
        return tintTo_;
    const qreal progress = qBound(0.0, tintStarted_.msecsTo(clock_.now()) / qreal(kTint.count()), 1.0);
    return tintFrom_ + (tintTo_ - tintFrom_) * progress;
}

QSize StudioRail::Entry::sizeHint() const
{
    return horizontal_ ? QSize(kStripEntryWidth, kStripHeight - 1) : QSize(kRailWidth, kEntryHeight);
}

void StudioRail::Entry::paintEvent(QPaintEvent *)
{
    // The theme may be missing, so each colour taken from it has a palette fallback.
    const StudioThemeData *theme = StudioTheme::find(this);
    const QColor accent = theme ? theme->colors.accent : palette().color(QPalette::Highlight);
    const QColor muted = theme ? theme->colors.textMuted : palette().color(QPalette::PlaceholderText);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal strength = tint();
    // In the vertical rail this leaves a 52 by 40 box inside the 64 by 48 entry.
    const QRectF box = QRectF(rect()).adjusted(6, 4, -6, -4);
    // The tint wins over the hover shade, and it is still drawn while an entry that is no longer
    // marked fades out. Hover shows only once the strength is back to 0.
    if (strength > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(accent, kTintAlpha * strength));
        painter.drawRoundedRect(box, 10, 10);
    } else if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(muted, 0.08));
        painter.drawRoundedRect(box, 10, 10);
    }
    // The ink follows the mark at once; only the background fades.
    const QColor ink = marked_ ? accent : muted;
    const QColor dotColour = dot_ ? accent : QColor(Qt::transparent);
    const char32_t glyph = studioPanelInfo(panel_).codePoint;
    if (!horizontal_) {
        // Icon, a gap of 3 and the dot are centred as one block: (48 - 24 - 3 - 4) / 2 = 8.5. The
        // dot's room is counted and a transparent dot is drawn even when it is off, so the icon
        // does not move when the dot appears.
        const qreal top = (height() - kRailIcon - 3 - kDot) / 2.0;
        Glyph::paint(painter, QRectF((width() - kRailIcon) / 2.0, top, kRailIcon, kRailIcon), glyph, ink);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dotColour);
        painter.drawEllipse(QPointF(width() / 2.0, top + kRailIcon + 3 + kDot / 2.0), kDot / 2.0, kDot / 2.0);
        return;
    }
    Glyph::paint(painter, QRectF((width() - kStripIcon) / 2.0, 9, kStripIcon, kStripIcon), glyph, ink);
    QFont font = this->font();
    font.setPointSizeF(kShortLabelPoints);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // In the strip the dot sits before the label and takes room only when shown: 4 + 3 = 7 pixels.
    // The label is then cut to 68 - 6 - 7 = 55 pixels, and dot and text are centred together.
    const qreal gap = dot_ ? kDot + 3 : 0;
    const QString text = metrics.elidedText(studioPanelShortLabel(panel_), Qt::ElideRight, width() - 6 - gap);
    const qreal textWidth = metrics.horizontalAdvance(text);
    const qreal left = (width() - textWidth - gap) / 2.0;
    const qreal lineTop = 9 + kStripIcon + 4;
    if (dot_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(QPointF(left + kDot / 2.0, lineTop + metrics.height() / 2.0), kDot / 2.0, kDot / 2.0);
    }
    painter.setPen(marked_ ? accent : (theme ? theme->colors.text : palette().color(QPalette::WindowText)));
    // The extra pixel is slack for the measured width, so rounding does not clip the last letter.
    painter.drawText(QRectF(left + gap, lineTop, textWidth + 1, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
}

StudioRail::StudioRail(Options options, Clock &clock, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), clock_(clock)
{
    // Read options_ here, not the parameter, which has been moved from.
    setObjectName(options_.horizontal ? QStringLiteral("studio-strip") : QStringLiteral("studio-rail"));
    if (options_.horizontal)
        buildHorizontal();
    else
        buildVertical();
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &StudioRail::retranslate);
    retranslate();
    // The default state has no photo, so no dot shows. The vertical rail marks the first tool; the
    // strip marks none, as its panel counts as closed.
    setState(state_);
}

StudioRail::~StudioRail() = default;

void StudioRail::buildVertical()
{
    setFixedWidth(kRailWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("rail-entries"));
    list->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    // entry() indexes entries_ by the enum value, so entries must be appended in enum order, which
    // kStudioPanels follows. Dividers go into the layout only, never into entries_.
    for (const StudioPanel panel : kStudioPanels) {
        auto *entry = new Entry(panel, false, clock_, list);
        entries_.append(entry);
        entries->addWidget(entry);
        connect(entry, &QAbstractButton::clicked, this, [this, panel] {
            if (options_.onSelect)
                options_.onSelect(panel);
        });
        if (studioPanelInfo(panel).dividerAfter) {
            QFrame *line = divider(list, false);
            line->setContentsMargins(12, 4, 12, 4);
            entries->addSpacing(4);
            entries->addWidget(line);
            entries->addSpacing(4);
        }
    }
    entries->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    // The action may be empty: the shortcuts and help buttons are made in any case and then do
    // nothing when clicked.
    const auto footButton = [this, column](const QString &key, std::function<void()> action) {
        auto *button = new QToolButton(this);
        button->setObjectName(key);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(40, 40);
        button->setIconSize(QSize(22, 22));
        connect(button, &QToolButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        column->addWidget(button, 0, Qt::AlignHCenter);
        return button;
    };
    // Without the callback settings_ stays null, which retranslate() checks for.
    if (options_.onSettings)
        settings_ = footButton(QStringLiteral("settings"), options_.onSettings);
    shortcuts_ = footButton(QStringLiteral("rail-shortcuts"), options_.onShortcuts);
    help_ = footButton(QStringLiteral("rail-help"), options_.onHelp);
    help_->setAutoRaise(false);
}

// Leaves out the tool dividers and the foot buttons, so settings_, shortcuts_ and help_ all stay
// null in the strip.
void StudioRail::buildHorizontal()
{
    setFixedHeight(kStripHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(divider(this, false));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("strip-entries"));
    auto *entries = new QHBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    for (const StudioPanel panel : kStudioPanels) {
        auto *entry = new Entry(panel, true, clock_, list);
        entries_.append(entry);
        entries->addWidget(entry);
        connect(entry, &QAbstractButton::clicked, this, [this, panel] {
            if (options_.onSelect)
                options_.onSelect(panel);
        });
    }
    entries->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

void StudioRail::setState(const State &state)
{
    state_ = state;
    for (Entry *entry : entries_) {
        const StudioPanel panel = entry->panel();
        const bool current = panel == state_.current;
        // The vertical rail ignores panelOpen. In the strip, a current tool with its panel closed
        // gets no highlight but can still have its dot.
        entry->setMarked(current && (!options_.horizontal || state_.panelOpen));
        // The callback is asked only for the eraser, and only with a photo present; for the other
        // tools erased is false.
        const bool erased =
            state_.photo && panel == StudioPanel::eraser && options_.hasErasing && options_.hasErasing(*state_.photo);
        entry->setDot(state_.photo && isActiveOn(panel, *state_.photo, erased));
    }
}

void StudioRail::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The foot icons are made with their colour already in them, so a new style or palette needs
    // new icons, not just a repaint.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        retranslate();
}

// Serves both language and theme changes. Entries read their label and colours while painting, so
// a repaint is enough for them. The strip shows its label and gets no tooltip, but both shapes set
// the accessible name.
void StudioRail::retranslate()
{
    for (Entry *entry : entries_) {
        entry->setToolTip(options_.horizontal ? QString() : studioPanelLabel(entry->panel()));
        entry->setAccessibleName(studioPanelLabel(entry->panel()));
        entry->update();
    }
    const StudioThemeData *theme = StudioTheme::find(this);
    const QColor ink = theme ? theme->colors.textMuted : palette().color(QPalette::WindowText);
    if (settings_) {
        settings_->setToolTip(l10n::tr(QStringLiteral("Settings")));
        settings_->setIcon(Glyph::icon(kSettingsGlyph, 22, ink));
    }
    if (shortcuts_) {
        shortcuts_->setToolTip(l10n::tr(QStringLiteral("Keyboard shortcuts")));
        shortcuts_->setIcon(Glyph::icon(kShortcutsGlyph, 22, ink));
    }
    if (help_) {
        help_->setToolTip(l10n::tr(QStringLiteral("Help")));
        help_->setIcon(Glyph::icon(kHelpGlyph, 22, theme ? theme->colors.text : ink));
        // A radius of 20 on the 40-pixel button makes a full circle. HexArgb keeps the alpha of
        // the soft accent, which the plain colour name would drop.
        if (theme)
            help_->setStyleSheet(QStringLiteral("QToolButton#rail-help { background: %1; border: none; "
                                                "border-radius: 20px; }")
                                     .arg(theme->colors.accentSoft.name(QColor::HexArgb)));
    }
}

} // namespace lumivare::ui
