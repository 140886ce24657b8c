// The liquify panel in the panel frame of the 340-wide column, on Warp and on Pinch, and the
// overlay over a photo with a frozen area and the brush under the pointer, written as PNG files
// under the build folder's "screenshots" in English and Vietnamese, light and dark.
#include "panels_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/panels/liquify_controller.h"
#include "ui/panels/liquify_overlay.h"
#include "ui/panels/liquify_panel.h"
#include "ui/panels/panel_frame.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace lumivare::testing {
namespace {

// Each shot is built around one LiquifyController that the fixture owns. The constructor starts
// the rig, adds a photo and opens the session on it, so a test can choose tools and draw strokes
// on session_ before any widget exists. shoot() then lays the built widget out in the window it is
// given, lets an optional step arrange it and waits for the fades. The session outlives the
// widgets of a shot, so a tool or stroke set before one shot is still there in the next.
class LiquifyScreenshots : public PanelsRig {
protected:
    LiquifyScreenshots()
    {
        start();
        photo_ = addPhoto(QStringLiteral("portrait.jpg"));
        session_ = std::make_unique<ui::LiquifyController>(photo_, std::nullopt, 1.5);
    }

    void shoot(const QString &name, QSize size, const std::function<QWidget *()> &build,
               const std::function<void(QWidget &)> &after = {})
    {
        shootThemes(LUMIVARE_SCREENSHOTS_DIR, name, size, [&](QWidget &window) {
            window.layout()->addWidget(build());
            // The layout has to settle before `after` runs, because the overlay test reads its
            // parent's size in that step.
            drainEvents();
            if (after)
                after(window);
            QTest::qWait(ui::LiquifyToolTile::kFadeMs + 60); // the tiles' tint settles
        });
    }

    QWidget *frame()
    {
        auto *frame = new ui::PanelFrame(*controller_, clock_);
        // The body maker is registered before setState chooses the panel, so a body can be made
        // for it. The lambda lends session_ as a raw pointer; the fixture keeps ownership.
        frame->setBodyMaker(ui::StudioPanel::liquify,
                            ui::LiquifyPanel::maker([this] { return session_.get(); }, [] {}, clock_));
        frame->setState(ui::StudioPanel::liquify, photo_);
        return frame;
    }

    PhotoPtr photo_;
    std::unique_ptr<ui::LiquifyController> session_;
};

// A picture to liquify: sky, a hill and a sun, 3:2.
QImage landscape(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(230, 210, 170));
    // A new QImage starts with undefined pixels, so the sky has to cover the whole rectangle
    // before the shapes go on top.
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 220, 90));
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.3), size.height() * 0.12, size.height() * 0.12);
    painter.setBrush(QColor(70, 130, 70));
    // The ellipse overshoots the picture on both sides and below, so only its top shows as a hill:
    // at 690x460 it spans x from -138 to 828 and y from 276 to 736.
    painter.drawEllipse(QRectF(-size.width() * 0.2, size.height() * 0.6, size.width() * 1.4, size.height()));
    painter.end();
    return picture;
}

// The canvas under the overlay: the picture centred on a dark ground, as the viewer shows it.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QImage picture) : picture_(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(32, 32, 32));
        painter.drawImage(QPointF((width() - picture_.width()) / 2.0, (height() - picture_.height()) / 2.0), picture_);
    }

private:
    QImage picture_;
};

TEST_F(LiquifyScreenshots, ThePanelOnWarpAndOnPinch)
{
    shoot(QStringLiteral("liquify-panel-warp"), QSize(340, 860), [this] { return frame(); });
    session_->set({.tool = LiquifyTool::pinch, .size = 0.55, .rate = 0.6});
    shoot(QStringLiteral("liquify-panel-pinch"), QSize(340, 860), [this] { return frame(); });
}

TEST_F(LiquifyScreenshots, TheOverlayWithTheFrozenAreaAndTheBrush)
{
    session_->set({.tool = LiquifyTool::freeze, .size = 0.15, .pressure = 1});
    session_->start({0.3, 0.75});
    // The frozen stroke climbs from (0.3, 0.75) to about (0.6, 0.6); at x = 0.5, y is 0.65.
    for (double x = 0.3; x <= 0.6; x += 0.02)
        session_->move({x, 0.75 - (x - 0.3) * 0.5});
    session_->end();
    session_->set({.tool = LiquifyTool::warp, .size = 0.3, .density = 0.5});
    const QSize imageSize(600, 400);
    shoot(
        QStringLiteral("liquify-overlay"), QSize(720, 460),
        [this, imageSize] {
            auto *canvas = new Backdrop(landscape(QSize(690, 460)));
            auto *overlay = new ui::LiquifyOverlay(*session_, imageSize, canvas);
            overlay->setObjectName(QStringLiteral("shot-overlay"));
            return canvas;
        },
        [](QWidget &window) {
            auto *overlay = window.findChild<ui::LiquifyOverlay *>(QStringLiteral("shot-overlay"));
            ASSERT_NE(overlay, nullptr);
            // The overlay is a child of the canvas and sits in no layout, so it is stretched over
            // the canvas by hand.
            overlay->setGeometry(overlay->parentWidget()->rect());
            const QPointF at(overlay->width() * 0.45, overlay->height() * 0.45);
            QMouseEvent hover(QEvent::MouseMove, at, overlay->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(overlay, &hover);
            drainEvents();
        });
}

} // namespace
} // namespace lumivare::testing
