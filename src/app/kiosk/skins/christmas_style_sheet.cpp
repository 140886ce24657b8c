/*
 * Shows the style editor on a cream sheet at the bottom of a translucent layer that covers the
 * widget. The constructor creates the host first, then the sheet with its header and editor, and
 * last the snow cap, which lies above the sheet as its sibling. The close and apply controls only
 * call the host's BoothStyle; nothing here hides or deletes the layer. resizeEvent() places sheet
 * and cap together, because the cap paints from the sheet's geometry.
 */
#include "kiosk/skins/christmas_style_sheet.h"

#include "booth/style/booth_style.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_pill.h"
#include "kiosk/skins/xmas_text.h"
#include "kiosk/style/kiosk_style_views.h"
#include "kiosk/style/style_editor.h"
#include "l10n/tr.h"
#include "ui/widgets/glyph.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr int kCloseSize = 32;
constexpr int kActionHeight = 62;
constexpr int kCloseWidth = 180;
const SnowCapShape kSheetCap{.radius = ChristmasStyleSheet::kRadius, .seed = 9, .drip = 18, .thickness = 9};

// The sheet: cream with rounded top corners; taps on it stay on it.
class Sheet : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = ChristmasStyleSheet::kRadius;
        QPainterPath shape;
        // The shape reaches one radius below the widget, where it is clipped, so only the top
        // corners look rounded.
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
        painter.fillPath(shape, xmas::cream);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

// The sheet's snow, over its top edge and taking no taps.
class ChristmasStyleSheet::Cap : public QWidget {
public:
    // A widget of its own, because the sheet could not paint snow above its own top edge.
    explicit Cap(ChristmasStyleSheet *owner) : QWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The sheet's geometry is in the owner's coordinates; taking off the cap's position turns
        // it into the cap's own. With the cap 9 above the sheet, the sheet's top edge comes out at
        // y 9.
        kSheetCap.paintOver(painter, QRectF(owner_->sheet_->geometry()).translated(-pos()));
    }

private:
    ChristmasStyleSheet *owner_;
};

ChristmasStyleSheet::ChristmasStyleSheet(KioskController &kiosk, StyleCaches caches, QWidget *parent)
    : QWidget(parent), host_(std::make_unique<KioskStyleViews>(kiosk))
{
    // The lambdas below capture this reference and so refer to the BoothStyle itself, not to a
    // local variable; they stay valid after the constructor for as long as that object lives.
    BoothStyle &booth = host_->booth();
    sheet_ = new Sheet(this);
    sheet_->setObjectName(QStringLiteral("kiosk-style-panel"));

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *filter = new SkinText(QStringLiteral("Filter"), Xmas::script(46, {.color = xmas::red}), Qt::AlignVCenter);
    filter->setObjectName(QStringLiteral("kiosk-style-filter"));
    filter->setSingleLine(true);
    auto *retouch = new SkinText(l10n::tr(QStringLiteral("& retouch")).toUpper(),
                                 Xmas::caps(12, {.color = xmas::greyGreen}), Qt::AlignVCenter);
    retouch->setSingleLine(true);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("kiosk-style-close"));
    close->setAccessibleName(l10n::tr(QStringLiteral("Close")));
    close->setAutoRaise(true);
    // Leaves 6 around the icon on each side, for a tap area of 44 by 44.
    close->setFixedSize(kCloseSize + 12, kCloseSize + 12);
    close->setIconSize(QSize(kCloseSize, kCloseSize));
    close->setIcon(ui::Glyph::icon(kCloseGlyph, kCloseSize, xmas::pine));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, [&booth] { booth.closeStyle(); });
    header->addWidget(filter);
    header->addWidget(retouch, 1);
    header->addWidget(close);

    // Handed to the editor as functions, which create a fresh button on each call.
    const StyleActionMaker cancel = [&booth] {
        auto *button = new XmasGhostPill(l10n::tr(QStringLiteral("Close")), [&booth] { booth.closeStyle(); });
        button->setObjectName(QStringLiteral("kiosk-style-cancel"));
        button->setMinimumWidth(kCloseWidth);
        return button;
    };
    const StyleActionMaker apply = [&booth] {
        auto *button = new XmasPill({.label = l10n::tr(QStringLiteral("Apply to next photos")),
                                     .action = [&booth] { booth.applyStyle(); },
                                     .height = kActionHeight,
                                     .snow = false});
        button->setObjectName(QStringLiteral("kiosk-style-apply"));
        return button;
    };
    editor_ = new StyleEditor(*host_, std::move(caches), {cancel, apply});
    auto *column = new QVBoxLayout(sheet_);
    column->setContentsMargins(28, 14, 20, 16);
    column->setSpacing(6);
    column->addLayout(header);
    column->addWidget(editor_, 1);
    cap_ = new Cap(this);
}

// Members are destroyed before the QWidget base deletes its children. Left to the sheet, the
// editor would outlive host_; deleted here, it also leaves its parent, so it is not deleted twice.
ChristmasStyleSheet::~ChristmasStyleSheet()
{
    // The editor works on the host, which is ours.
    delete editor_;
}

void ChristmasStyleSheet::resizeEvent(QResizeEvent *)
{
    // In a window lower than kSheetHeight the sheet takes the full height.
    const int height = std::min(kSheetHeight, this->height());
    sheet_->setGeometry(0, this->height() - height, width(), height);
    const int room = int(kSheetCap.thickness);
    // Starts 9 above the sheet and is 9 + 41 + 2 = 52 high, which holds the snow's thickness and
    // its drips of 18.
    cap_->setGeometry(0, sheet_->y() - room, width(), room + int(kSheetCap.drip + kSheetCap.thickness + 14) + 2);
    cap_->raise();
}

void ChristmasStyleSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), xmas::withAlpha(xmas::layerGreen, kLayerOpacity));
}

void ChristmasStyleSheet::mousePressEvent(QMouseEvent *event)
{
    // Keeps a tap beside the sheet from passing to the parent. It does not close the sheet.
    event->accept();
}

} // namespace lumivare
