/*
 * Builds a sheet from a header row and a style editor, both working on the booth style of one
 * host. The three public constructors differ in where that host comes from: passed in by the
 * caller, or wrapped around a kiosk or event controller and then owned by the panel. They all lead
 * to one private constructor, which makes the action buttons and the layout. Closing and applying
 * go straight to the booth style; the panel does not hide itself.
 */
#include "kiosk/style/style_panel.h"

#include "booth/style/booth_style.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/style/event_style_views.h"
#include "kiosk/style/kiosk_style_views.h"
#include "kiosk/style/style_editor.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr char32_t kTuneGlyph = 0xE429;
constexpr char32_t kCloseGlyph = 0xE5CD;
constexpr int kHeaderHeight = 72;
constexpr int kGlyphSize = 30;
constexpr int kCloseSize = 48;
constexpr int kCancelWidth = 180;

// The header row of the sheet; it takes its colours when it joins the themed tree.
class SheetHeader : public QWidget {
public:
    // The labels and the button start without a parent; adding them to the row layout makes them
    // children of the header, which then deletes them. No theme can be found this early, so
    // colours and the title font wait for restyle.
    SheetHeader(BoothStyle &booth, QWidget *parent = nullptr)
        : QWidget(parent), glyph_(new QLabel), title_(new QLabel), close_(new QToolButton)
    {
        setFixedHeight(kHeaderHeight);
        title_->setObjectName(QStringLiteral("kiosk-style-panel-title"));
        title_->setText(l10n::tr(QStringLiteral("Filters & edits for the next photos")));
        close_->setObjectName(QStringLiteral("kiosk-style-close"));
        close_->setAutoRaise(true);
        close_->setFixedSize(kCloseSize, kCloseSize);
        close_->setIconSize(QSize(kGlyphSize, kGlyphSize));
        close_->setCursor(Qt::PointingHandCursor);
        glyph_->setFixedSize(kGlyphSize, kGlyphSize);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(24, 12, 16, 0);
        row->setSpacing(12);
        row->addWidget(glyph_);
        row->addWidget(title_, 1);
        row->addWidget(close_);
        // The booth is captured by reference and has to outlive the header. With the header as
        // context object, the connection ends when the header is destroyed.
        QObject::connect(close_, &QToolButton::clicked, this, [&booth] { booth.closeStyle(); });
    }

protected:
    // Both events matter: a parent change may bring the header under a theme, and a show catches
    // the case where an ancestor was attached later, which sends this widget no parent change of
    // its own.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
            restyle();
        return QWidget::event(event);
    }

private:
    void restyle()
    {
        const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
        // Outside a themed tree there is nothing to take colours from, so the header stays as it
        // is until the next parent change or show.
        if (!theme)
            return;
        ui::TextStyle title = KioskType::bodyStrong(this);
        title.size = 24;
        title.weight = 700;
        ui::applyTextStyle(*title_, title);
        glyph_->setPixmap(ui::Glyph::pixmap(kTuneGlyph, kGlyphSize, theme->colors.text, devicePixelRatioF()));
        close_->setIcon(ui::Glyph::icon(kCloseGlyph, kGlyphSize, theme->colors.text));
    }

    QLabel *glyph_;
    QLabel *title_;
    QToolButton *close_;
};

} // namespace

// The caller keeps ownership of this host, which must live at least as long as the panel's editor.
StylePanel::StylePanel(StyleViewsHost &host, StyleCaches caches, QWidget *parent)
    : StylePanel(nullptr, &host, std::move(caches), parent)
{
}

StylePanel::StylePanel(KioskController &kiosk, StyleCaches caches, QWidget *parent)
    : StylePanel(std::make_unique<KioskStyleViews>(kiosk), nullptr, std::move(caches), parent)
{
}

StylePanel::StylePanel(EventController &event, StyleCaches caches, QWidget *parent)
    : StylePanel(std::make_unique<EventStyleViews>(event), nullptr, std::move(caches), parent)
{
}

// One of owned and external must be set. If external is null, owned_ is dereferenced, and it is
// already filled at that point because the initializer list runs before the body.
StylePanel::StylePanel(std::unique_ptr<StyleViewsHost> owned, StyleViewsHost *external, StyleCaches caches,
                       QWidget *parent)
    : QWidget(parent), owned_(std::move(owned))
{
    StyleViewsHost &host = external ? *external : *owned_;
    setObjectName(QStringLiteral("kiosk-style-panel"));
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    BoothStyle &booth = host.booth();
    // Each call makes a new button without a parent, so whoever calls the maker has to place it.
    // The booth reference is copied into the press handler and must stay valid as long as the
    // button can be pressed.
    const StyleActionMaker cancel = [&booth] {
        auto *button = new KioskSecondaryButton({.label = l10n::tr(QStringLiteral("Cancel")),
                                                 .onPressed = [&booth] { booth.closeStyle(); },
                                                 .height = kActionHeight});
        button->setObjectName(QStringLiteral("kiosk-style-cancel"));
        // A short label still gets a button a finger finds.
        button->setMinimumWidth(kCancelWidth);
        return button;
    };
    const StyleActionMaker apply = [&booth] {
        auto *button = new KioskPrimaryButton({.label = l10n::tr(QStringLiteral("Apply to next photos")),
                                               .onPressed = [&booth] { booth.applyStyle(); },
                                               .height = kActionHeight});
        button->setObjectName(QStringLiteral("kiosk-style-apply"));
        return button;
    };
    editor_ = new StyleEditor(host, std::move(caches), {cancel, apply});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SheetHeader(booth));
    column->addWidget(editor_, 1);
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the editor
// would outlive an owned host and hold a dangling reference to it.
StylePanel::~StylePanel()
{
    // The editor works on the host, which may be ours.
    delete editor_;
}

void StylePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::StudioTheme::colors(this).surface);
}

} // namespace lumivare
