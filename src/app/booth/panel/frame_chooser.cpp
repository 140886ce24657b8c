/*
 * Shows a sideways scrolling row of tiles: no frame, one for each built-in style, and one for the
 * user's own image. A click only reports through the callbacks; the highlight moves when the owner
 * calls setState with the new choice. Previews load in coroutines that hold guarded pointers, so a
 * tile or chooser may be destroyed while its image is still loading. The styles_ list runs
 * parallel to builtInFrameStyles(), and several methods rely on equal indices.
 */
#include "booth/panel/frame_chooser.h"

#include "booth/panel/panel_images.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace lumivare::ui {

namespace {

constexpr int kTileWidth = 84;
constexpr int kPadding = 4;
constexpr int kLabelHeight = 18;
constexpr int kPickedWidth = 160;
constexpr char32_t kNoneGlyph = 0xE14B;   // block
constexpr char32_t kCustomGlyph = 0xE43E; // add_photo_alternate

// The three paddings lie above the preview, between preview and label, and below the label. The
// width is 84 - 2 * 4 = 76.
QSize previewBox()
{
    return QSize(kTileWidth - 2 * kPadding, FrameChooser::kRowHeight - 3 * kPadding - kLabelHeight);
}

} // namespace

// One tile: a preview (or an icon) above its label, both inside a rounded frame that the accent
// marks when the tile is chosen.
class FrameTile : public QAbstractButton {
public:
    // The key becomes the object name, which chosenKey() gives back.
    FrameTile(const QString &key, char32_t glyph, QWidget *parent) : QAbstractButton(parent), glyph_(glyph)
    {
        setObjectName(key);
        setFixedSize(kTileWidth, FrameChooser::kRowHeight);
        setCursor(Qt::PointingHandCursor);
    }

    bool isChosen() const { return chosen_; }
    void setChosen(bool chosen)
    {
        if (chosen != chosen_) {
            chosen_ = chosen;
            update();
        }
    }
    void setLabel(const QString &label)
    {
        if (label == label_)
            return;
        label_ = label;
        // The tooltip carries the full text, as the painted label may be cut short.
        setToolTip(label);
        update();
    }
    // A null image brings the tile back to its icon.
    void setPreview(const QImage &image)
    {
        preview_ = image;
        update();
    }
    bool hasPreview() const { return !preview_.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Looked up at each painting, so the tile keeps no colours that could go stale; without a
        // theme the light colours serve.
        const StudioThemeData *theme = StudioTheme::find(this);
        const StudioColors colors = theme ? theme->colors : StudioColors::light();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A pen of 2 is centred on the outline and reaches 1 pixel beyond it; the inset keeps that
        // inside the widget.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(chosen_ ? colors.accent : colors.line, chosen_ ? 2 : 1));
        painter.setBrush(chosen_ ? colors.accentSoft : colors.panel);
        painter.drawRoundedRect(frame, 6, 6);

        const QRect box(QPoint(kPadding, kPadding), previewBox());
        if (!preview_.isNull()) {
            // Fits the image without distortion and centres it: 160 x 80 becomes 76 x 38 if the
            // box is at least 38 high. Smaller images are enlarged.
            const QSize fitted = preview_.size().scaled(box.size(), Qt::KeepAspectRatio);
            const QRect target(box.x() + (box.width() - fitted.width()) / 2,
                               box.y() + (box.height() - fitted.height()) / 2, fitted.width(), fitted.height());
            painter.drawImage(target, preview_);
        } else {
            const int side = 32;
            Glyph::paint(painter, QRectF(box.center().x() - side / 2.0, box.center().y() - side / 2.0, side, side),
                         glyph_, colors.textMuted);
        }
        QFont font = theme ? theme->text.labelMedium.font() : painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(chosen_ ? colors.text : colors.textMuted);
        const QRect label(kPadding, height() - kPadding - kLabelHeight, width() - 2 * kPadding, kLabelHeight);
        painter.drawText(label, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(label_, Qt::ElideRight, label.width()));
    }

private:
    char32_t glyph_;
    bool chosen_ = false;
    QString label_;
    QImage preview_;
};

FrameChooser::FrameChooser(PreviewRule preview, Choose onChoose, std::function<void()> onPick, QWidget *parent)
    : QScrollArea(parent), preview_(std::move(preview))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Room for the scroll bar is reserved even while it is hidden, so its appearance neither
    // changes the height nor covers the tiles.
    setFixedHeight(kRowHeight + horizontalScrollBar()->sizeHint().height() + 4);
    viewport()->setAutoFillBackground(false);

    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(8);
    none_ = new FrameTile(QStringLiteral("frame-none"), kNoneGlyph, row);
    tiles->addWidget(none_);
    // Each tile's connection holds its own copy of onChoose; onPick has a single user and is moved
    // there.
    connect(none_, &QAbstractButton::clicked, this, [onChoose] { onChoose(std::nullopt); });
    for (const BoothFrameStyle &style : builtInFrameStyles()) {
        auto *tile = new FrameTile(QStringLiteral("frame-") + style.id, kCustomGlyph, row);
        tiles->addWidget(tile);
        styles_.append(tile);
        connect(tile, &QAbstractButton::clicked, this, [onChoose, style] { onChoose(style); });
    }
    custom_ = new FrameTile(QStringLiteral("frame-custom"), kCustomGlyph, row);
    tiles->addWidget(custom_);
    connect(custom_, &QAbstractButton::clicked, this, [onPick = std::move(onPick)] { onPick(); });
    row->adjustSize();
    setWidget(row);
    // Tiles do not handle the wheel, so its events travel up to the viewport, where eventFilter
    // sees them.
    viewport()->installEventFilter(this);

    none_->setChosen(true);
    retranslate();
    loadPreviews();
}

void FrameChooser::retranslate()
{
    none_->setLabel(l10n::tr(QStringLiteral("None")));
    for (qsizetype i = 0; i < styles_.size(); ++i)
        styles_[i]->setLabel(builtInFrameStyles()[i].displayName());
    custom_->setLabel(l10n::tr(QStringLiteral("Your PNG…")));
}

// A built-in style wins over a picked file: with both given, the style's tile is marked and the
// custom tile only shows the picked image. A style whose id is not built in leaves every tile
// unmarked.
void FrameChooser::setState(const std::optional<BoothFrameStyle> &chosen, const std::optional<QString> &picked)
{
    none_->setChosen(!chosen && !picked);
    for (qsizetype i = 0; i < styles_.size(); ++i)
        styles_[i]->setChosen(chosen && chosen->id == builtInFrameStyles()[i].id);
    custom_->setChosen(!chosen && picked);
    picked_ = picked;
    loadPicked();
}

// Gives the object name of the marked tile, such as "frame-none", or an empty string when no tile
// is marked.
QString FrameChooser::chosenKey() const
{
    for (FrameTile *tile : widget()->findChildren<FrameTile *>())
        if (tile->isChosen())
            return tile->objectName();
    return {};
}

void FrameChooser::loadPreviews()
{
    for (qsizetype i = 0; i < styles_.size(); ++i) {
        const QString resource = QStringLiteral(":/") + preview_(builtInFrameStyles()[i]);
        const QPointer<FrameTile> tile(styles_[i]);
        // Captures nothing, as the closure ends with the statement while the loading goes on;
        // resource and tile travel as parameters.
        [](QString shownResource, QPointer<FrameTile> shownTile) -> QCoro::Task<> {
            auto loading = loadResourceFitted(shownResource, previewBox());
            const QImage image = co_await loading;
            if (shownTile)
                shownTile->setPreview(image);
        }(resource, tile);
    }
}

void FrameChooser::loadPicked()
{
    const QString path = picked_.value_or(QString());
    const QFileInfo file(path);
    // The time is part of the comparison, so a file overwritten under the same name is loaded
    // again; -1 stands for no file.
    const qint64 time = file.exists() ? file.lastModified().toMSecsSinceEpoch() : -1;
    if (path == shownPicked_ && time == shownPickedTime_)
        return;
    // Recorded before loading starts, so a repeated setState with the same unchanged file returns
    // above instead of decoding again.
    shownPicked_ = path;
    shownPickedTime_ = time;
    if (time < 0) {
        custom_->setPreview(QImage());
        return;
    }
    const QPointer<FrameChooser> self(this);
    [](QString pickedPath, QPointer<FrameChooser> chooser) -> QCoro::Task<> {
        auto loading = loadFitted(pickedPath, QSize(kPickedWidth, 0));
        const QImage image = co_await loading;
        // A later choice wins over an earlier decode that ends after it.
        if (chooser && chooser->shownPicked_ == pickedPath)
            chooser->custom_->setPreview(image);
    }(path, self);
}

bool FrameChooser::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse wheel turns the row sideways.
    if (watched == viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = horizontalScrollBar();
        // Acts only when the row is wider than the view and the wheel has no sideways part of its
        // own; other events take the normal path.
        if (bar->maximum() > 0 && wheel->angleDelta().x() == 0) {
            // A wheel notch is usually 120: one turn towards the user gives y = -120 and moves the
            // row 120 to the right. The bar keeps the value within its range.
            bar->setValue(bar->value() - wheel->angleDelta().y());
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace lumivare::ui
