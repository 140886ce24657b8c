/*
 * Builds a collapsible section: a clickable header with chevron, title and optional reset button
 * above a body that holds the given widgets. A click on the header runs toggle, which switches the
 * body's visibility at once and starts a timer that repaints the header while the chevron turns.
 * The header keeps no animation state; it asks chevronTurn, which computes the angle from the
 * clock. Texts are refreshed by retranslate on a language change, and fonts and the reset icon by
 * restyle on a style or palette change.
 */
#include "ui/widgets/tool_section.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kChevronGlyph = 0xE5CC; // chevron_right, turned down when open
constexpr char32_t kResetGlyph = 0xF053;   // restart_alt
constexpr int kChevronSize = 20;
constexpr int kHeaderHeight = 40;
constexpr Milliseconds kFrame{16};

} // namespace

// The tappable header row; it paints the chevron at its left, turned by the section.
class ToolSection::Header : public QAbstractButton {
public:
    explicit Header(ToolSection &section) : QAbstractButton(&section), section_(section)
    {
        setObjectName(QStringLiteral("tool-section-header"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(kHeaderHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = palette().color(QPalette::WindowText);
        if (underMouse()) {
            QColor hover = colour;
            hover.setAlphaF(0.05f);
            painter.fillRect(rect(), hover);
        }
        const QRectF box(0, (height() - kChevronSize) / 2.0, kChevronSize, kChevronSize);
        // Moves the origin to the middle of the chevron and back, so that it turns in place. A
        // turn of 0 points right, 0.5 gives 45 degrees and 1 points down.
        painter.translate(box.center());
        painter.rotate(90 * section_.chevronTurn());
        painter.translate(-box.center());
        Glyph::paint(painter, box, kChevronGlyph, colour);
    }

    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        // The hover tint depends on underMouse, so entering and leaving each need a repaint.
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

private:
    ToolSection &section_;
};

ToolSection::ToolSection(QString title, const QList<QWidget *> &children, std::function<void()> onReset,
                         bool initiallyOpen, Clock &clock, QWidget *parent)
    : QWidget(parent), title_(std::move(title)), open_(initiallyOpen), clock_(clock), header_(new Header(*this)),
      titleLabel_(new QLabel(header_)), bodyWidget_(new QWidget(this)), body_(new QVBoxLayout(bodyWidget_))
{
    setObjectName(QStringLiteral("tool-section"));
    // Both ends are equal and turnStarted_ is not set yet, so the chevron starts at rest, without
    // an animation.
    turnFrom_ = turnTo_ = open_ ? 1 : 0;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(bodyWidget_);

    auto *row = new QHBoxLayout(header_);
    // The left margin of 20 + 6 = 26 keeps the title clear of the chevron, which is painted and so
    // unknown to the layout.
    row->setContentsMargins(kChevronSize + 6, 0, 0, 0);
    row->setSpacing(4);
    titleLabel_->setObjectName(QStringLiteral("tool-section-title"));
    // Clicks on the title fall through to the header and toggle the section.
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(titleLabel_, 1);
    // Without a callback there is no button and reset_ stays null, which retranslate and restyle
    // check for. As a button of its own it takes its clicks, so a reset does not toggle the
    // section.
    if (onReset) {
        reset_ = new QToolButton(header_);
        reset_->setObjectName(QStringLiteral("tool-section-reset"));
        reset_->setAutoRaise(true);
        reset_->setCursor(Qt::PointingHandCursor);
        reset_->setIconSize(QSize(16, 16));
        reset_->setFixedSize(28, 28);
        connect(reset_, &QToolButton::clicked, this, [onReset = std::move(onReset)] { onReset(); });
        row->addWidget(reset_);
    }

    bodyWidget_->setObjectName(QStringLiteral("tool-section-body"));
    body_->setContentsMargins(0, 4, 0, 12);
    body_->setSpacing(8);
    // Adding a widget to the layout makes it a child of bodyWidget_, so it is hidden and deleted
    // with the body.
    for (QWidget *child : children)
        body_->addWidget(child);
    bodyWidget_->setVisible(open_);

    connect(header_, &QAbstractButton::clicked, this, &ToolSection::toggle);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ToolSection::retranslate);
    // Called once the label and the button exist, as this is what first gives them their texts.
    retranslate();
    restyle();
}

ToolSection::~ToolSection() = default;

void ToolSection::toggle()
{
    // Must be read before the fields below change, since chevronTurn computes from them. A click
    // halfway through closing starts the new turn at 0.5 instead of jumping to an end.
    turnFrom_ = chevronTurn();
    open_ = !open_;
    turnTo_ = open_ ? 1 : 0;
    turnStarted_ = clock_.now();
    // The repaint is requested before the time check, so the last tick still draws the chevron in
    // its final position.
    turnFrames_ = clock_.periodic(kFrame, [this] {
        header_->update();
        if (turnStarted_.msecsTo(clock_.now()) >= kTurn.count())
            turnFrames_.reset();
    });
    bodyWidget_->setVisible(open_);
    header_->update();
}

qreal ToolSection::chevronTurn() const
{
    if (!turnStarted_.isValid())
        return turnTo_;
    // The bound holds the result at turnTo_ once kTurn has passed. A quarter of the way through
    // closing it is 1 + (0 - 1) * 0.25 = 0.75, or 67.5 degrees.
    const qreal progress = qBound(0.0, turnStarted_.msecsTo(clock_.now()) / qreal(kTurn.count()), 1.0);
    return turnFrom_ + (turnTo_ - turnFrom_) * progress;
}

void ToolSection::retranslate()
{
    // title_ keeps the text as it was passed in, so each language change translates from that and
    // not from an earlier translation.
    titleLabel_->setText(l10n::tr(title_));
    if (reset_)
        reset_->setToolTip(l10n::tr(QStringLiteral("Reset section")));
}

void ToolSection::restyle()
{
    // Styling the label may bring another style or palette change to the section; the flag stops
    // changeEvent from entering restyle again.
    if (restyling_)
        return;
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    restyling_ = true;
    applyTextStyle(*titleLabel_, theme->text.titleSmall);
    // The icon is made with the theme's colours passed in, so it has to be made again when the
    // theme changes.
    if (reset_)
        reset_->setIcon(Glyph::icon(kResetGlyph, 16, theme->colors.textMuted, theme->colors.line));
    restyling_ = false;
}

void ToolSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

} // namespace lumivare::ui
