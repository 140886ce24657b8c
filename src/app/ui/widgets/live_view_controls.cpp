/*
 * Lays out three round buttons and passes their clicks to the callbacks given at construction. A
 * click does not change the mirror or grid state here: the owner decides in its callback and
 * reports the result through setMirror or setGrid, which only store the flag and set the
 * highlight.
 */
#include "ui/widgets/live_view_controls.h"

#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/widgets/round_glyph_button.h"

#include <QHBoxLayout>

namespace lumivare::ui {

namespace {

// The parent is the connection's context, so the callback is not called once the parent is gone.
// An empty callback is allowed and the click then does nothing; calling it would throw.
RoundGlyphButton *button(QWidget *parent, const QString &key, char32_t glyph, std::function<void()> onTap)
{
    auto *result = new RoundGlyphButton(glyph, LiveViewControls::kDiameter, parent);
    result->setObjectName(key);
    QObject::connect(result, &QAbstractButton::clicked, parent, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return result;
}

} // namespace

LiveViewControls::LiveViewControls(bool mirror, bool grid, std::function<void()> onMirror, std::function<void()> onGrid,
                                   std::function<void()> onStop, QWidget *parent)
    : QWidget(parent), mirror_(mirror), grid_(grid),
      mirrorButton_(button(this, QStringLiteral("live-mirror"), kMirrorGlyph, std::move(onMirror))),
      gridButton_(button(this, QStringLiteral("live-grid"), kGridGlyph, std::move(onGrid))),
      stopButton_(button(this, QStringLiteral("live-stop"), kStopGlyph, std::move(onStop)))
{
    setObjectName(QStringLiteral("live-view-controls"));
    // Keeps a surrounding layout from stretching the row beyond its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addWidget(mirrorButton_);
    row->addWidget(gridButton_);
    row->addWidget(stopButton_);
    mirrorButton_->setHighlighted(mirror_);
    gridButton_->setHighlighted(grid_);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &LiveViewControls::retranslate);
    retranslate();
}

// Does not call onMirror, so the owner can call this from that callback without a loop.
void LiveViewControls::setMirror(bool mirror)
{
    mirror_ = mirror;
    mirrorButton_->setHighlighted(mirror);
}

void LiveViewControls::setGrid(bool grid)
{
    grid_ = grid;
    gridButton_->setHighlighted(grid);
}

// The buttons carry no text, so the tooltips are all there is to translate.
void LiveViewControls::retranslate()
{
    mirrorButton_->setToolTip(l10n::tr(QStringLiteral("Mirror the live view")));
    gridButton_->setToolTip(l10n::tr(QStringLiteral("Grid")));
    stopButton_->setToolTip(l10n::tr(QStringLiteral("Stop live view")));
}

} // namespace lumivare::ui
