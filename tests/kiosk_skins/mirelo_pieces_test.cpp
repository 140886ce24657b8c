// The Mirelo look's pill and button, drawn in the look's theme inside the kiosk canvas: what the
// filled and the plain pill paint, and a button without an action that stays disabled.

#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/skins/mirelo_button.h"
#include "kiosk/skins/mirelo_pill.h"
#include "support/event_loop.h"
#include "ui/widgets/route_stack.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {
namespace {

const KioskTheme &mirelo()
{
    for (const KioskTheme &look : KioskTheme::builtIn())
        if (look.id == QStringLiteral("mirelo"))
            return look;
    return KioskTheme::builtIn().front();
}

class MireloPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(mirelo().id, QStringLiteral("mirelo"));
        root_ = new QWidget;
        canvas_.setLook(screens(mirelo()));
        canvas_.routes()->setRoot(root_, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_.resize(1280, 800);
        canvas_.show();
        drainEvents();
    }

    // The widget drawn alone on a transparent image at its own size.
    static QImage drawn(QWidget &widget)
    {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    KioskCanvas canvas_;
    QWidget *root_ = nullptr;
};

TEST_F(MireloPieces, AFilledPillSitsOnTheAccentWithoutShadowAPlainOneOnTheSurfaceWithAnAccentShadow)
{
    const QColor accent = mirelo().colors->accent;
    const QColor surface = mirelo().colors->surface;
    struct Case {
        bool filled;
        QColor fill;
        bool shadow;
    };
    for (const Case c : {Case{true, accent, false}, Case{false, surface, true}}) {
        SCOPED_TRACE(c.filled);
        MireloPill pill({.label = QStringLiteral("Taken"), .filled = c.filled, .size = 20}, root_);
        EXPECT_EQ(pill.text(), QStringLiteral("TAKEN"));
        const QImage image = drawn(pill);
        // Inside the border, left of the label; and just past the box's bottom right corner
        // curve, where only the shadow reaches.
        const QPoint inside(int(0.5 * 20), pill.height() / 2);
        EXPECT_EQ(image.pixelColor(inside).rgb(), c.fill.rgb());
        const QColor under = image.pixelColor(pill.width() / 2, pill.height() - 2);
        EXPECT_EQ(under.alpha() == 255 && under.rgb() == accent.rgb(), c.shadow) << under.name().toStdString();
    }
}

TEST_F(MireloPieces, AButtonWithoutAnActionIsDisabledAndOneWithAnActionRunsIt)
{
    int runs = 0;
    MireloButton idle({.label = QStringLiteral("Start shooting")}, root_);
    MireloButton start({.label = QStringLiteral("Start shooting"), .action = [&] { ++runs; }, .arrow = true}, root_);
    for (MireloButton *button : {&idle, &start}) {
        button->resize(button->sizeHint());
        button->show();
        EXPECT_GE(button->height(), MireloButton::kMinHeight);
        EXPECT_EQ(button->text(), QStringLiteral("START SHOOTING"));
    }
    EXPECT_FALSE(idle.isEnabled());
    QTest::mouseClick(&idle, Qt::LeftButton);
    QTest::mouseClick(&start, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    // Disabled, it is drawn in the border colour over the surface, not on the accent.
    const QPoint middle(idle.width() / 2, 8);
    EXPECT_NE(drawn(idle).pixelColor(middle).rgb(), mirelo().colors->accent.rgb());
    EXPECT_EQ(drawn(start).pixelColor(middle).rgb(), mirelo().colors->accent.rgb());
}

} // namespace
} // namespace lumivare::testing
