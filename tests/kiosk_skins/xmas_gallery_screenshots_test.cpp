// The Christmas look's pieces for a person to look at: a gallery page of every painter, the four
// text styles with Vietnamese sample text and the pills, then each prompt and the style sheet
// over the backdrop, at 1280 x 800 and 1920 x 1080 in English and Vietnamese, written as PNG
// files under the build folder's "screenshots". Also: no prompt leaves a text untranslated.

#include "kiosk/skins/christmas_backdrop.h"
#include "kiosk/skins/christmas_modal.h"
#include "kiosk/skins/christmas_prompts.h"
#include "kiosk/skins/christmas_style_sheet.h"
#include "kiosk/skins/christmas_zoom.h"
#include "kiosk/skins/polaroid.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_ornaments.h"
#include "kiosk/skins/xmas_pill.h"
#include "kiosk/skins/xmas_text.h"
#include "kiosk_screens/shooting_rig.h"
#include "l10n/language.h"
#include "support/untranslated_texts.h"

#include <QDir>
#include <QGridLayout>
#include <QPainter>

#include <functional>

namespace lumivare::testing {
namespace {

// Takes a still picture of each Christmas piece on a live canvas and checks the layout while doing
// so. The painters test hands a page builder to the fixture's shared capture routine, and the
// prompts test hands it overlay builders. That routine calls the builder anew for every language
// and window size, moves the manual clock by a fixed step, grabs the canvas and saves it. Language
// and clock are shared state, so the language is set before anything is built and put back
// afterwards. The translation test skips the canvas and puts each prompt in a themed holder
// instead.
const KioskTheme &christmasLook()
{
    for (const KioskTheme &look : KioskTheme::builtIn())
        if (look.id == QStringLiteral("christmas"))
            return look;
    // With no "christmas" entry the first built-in look is used, so pictures would still be
    // written, in another look. The list must not be empty.
    return KioskTheme::builtIn().front();
}

// A clip shape filled so it can be seen.
class ShapeSample : public QWidget {
public:
    ShapeSample(bool tag, QWidget *parent = nullptr) : QWidget(parent), tag_(tag) { setFixedSize(150, 110); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Both conditions hang on the same flag: true gives the tag in cream, false the ribbon in
        // red.
        painter.fillPath(tag_ ? xmas::tagShape(size()) : xmas::ribbonShape(size()), tag_ ? xmas::cream : xmas::red);
    }

private:
    bool tag_;
};

// A solid sample photo.
class SamplePhoto : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The end point comes from the current size, so the blend runs corner to corner at
        // whatever size the frame or zoom gives the photo.
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, QColor(200, 120, 90));
        fill.setColorAt(1, QColor(90, 120, 200));
        painter.fillRect(rect(), fill);
    }
};

// Hands back the same pointer with its own type, so a call can sit inside addWidget or be chained,
// as with move() on the ring below.
template <typename W>
W *sized(W *widget, int w, int h)
{
    widget->setFixedSize(w, h);
    return widget;
}

// Builds a new page without a parent on each call; the caller takes it over. The grid has columns
// 0 to 6, and pieces that span rows or columns leave no cell for others there, so a new piece
// needs a free cell or a new row.
QWidget *gallery(KioskController &kiosk, Clock &clock)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(40, 30, 40, 100);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(18);
    grid->addWidget(sized(new GoldTree, 120, 180), 0, 0, 2, 1);
    grid->addWidget(
        new Bauble(78, xmas::red,
                   new SkinText(QStringLiteral("!"), Xmas::serif(34, {.color = xmas::cream}), Qt::AlignCenter)),
        0, 1);
    grid->addWidget(
        new Bauble(78, xmas::gold,
                   new SkinText(QStringLiteral("7"), Xmas::serif(32, {.color = xmas::cream}), Qt::AlignCenter)),
        0, 2);
    grid->addWidget(sized(new SantaHat, 62, 50), 0, 3);
    grid->addWidget(sized(new Present(xmas::red, xmas::gold), 80, 80), 0, 4);
    grid->addWidget(sized(new Present(xmas::gold, xmas::red), 60, 60), 0, 5);
    grid->addWidget(sized(new Bow, 140, 90), 1, 1, 1, 2);
    grid->addWidget(
        new Wreath(132, new SkinText(QStringLiteral("QR"), Xmas::caps(14, {.color = xmas::cream}), Qt::AlignCenter)), 1,
        3, 1, 2);
    auto *ornament = new QWidget;
    ornament->setFixedSize(120, 120);
    sized(new OrnamentWire(ornament), 120, 44);
    // The holder has no layout, so places are set by hand. The ring is centred by (120 - 76) / 2 =
    // 22, and from y 40 it overlaps the last 4 pixels of the 44 high wire and ends at 116, inside
    // the 120 holder.
    sized(new DashedRing(ornament), 76, 76)->move(22, 40);
    grid->addWidget(ornament, 1, 5);
    grid->addWidget(
        new Polaroid(new SamplePhoto,
                     {.caption = QStringLiteral("Ảnh số 01 · Giáng sinh"), .width = 170, .angle = 0.05, .tape = true}),
        0, 6, 2, 1);
    grid->addWidget(sized(new Garland(true), 360, 50), 2, 0, 1, 3);
    grid->addWidget(new ShapeSample(true), 2, 3, 1, 2);
    grid->addWidget(new ShapeSample(false), 2, 5);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new SkinText(QStringLiteral("Giáng sinh an lành"), Xmas::script(46), Qt::AlignLeft));
    texts->addWidget(
        new SkinText(QStringLiteral("MÙA LỄ HỘI · ĐÃ CHỤP"), Xmas::caps(14, {.color = xmas::cream}), Qt::AlignLeft));
    texts->addWidget(new SkinText(QStringLiteral("Chạm vào ảnh để phóng to và xem kỹ hơn."),
                                  Xmas::sans(17, {.color = xmas::cream}), Qt::AlignLeft));
    texts->addWidget(
        new SkinText(QStringLiteral("Kết thúc buổi chụp?"), Xmas::serif(36, {.color = xmas::cream}), Qt::AlignLeft));
    // The labels were added to a layout with no widget of its own; joining the page's grid is what
    // makes them children of the page.
    grid->addLayout(texts, 3, 0, 1, 4);

    auto *pills = new QGridLayout;
    pills->setSpacing(12);
    pills->addWidget(new XmasPill({.label = QStringLiteral("Bắt đầu"), .action = [] {}, .red = true}, nullptr, clock),
                     0, 0);
    pills->addWidget(
        new XmasPill({.label = QStringLiteral("Tiếp tục"), .action = [] {}, .icon = 0xE5C8}, nullptr, clock), 0, 1);
    pills->addWidget(new XmasPill({.label = QStringLiteral("Đang tải"), .action = [] {}, .busy = true}, nullptr, clock),
                     1, 0);
    // No action is given here, unlike the pills above, whose empty lambdas still count as one. The
    // Christmas screen rig's startEnabled() reads the same difference.
    pills->addWidget(new XmasPill({.label = QStringLiteral("Chưa được")}, nullptr, clock), 1, 1);
    auto *ghostCard = new QWidget;
    // A plain widget leaves its background unpainted, so without this the cream set in the palette
    // would not show behind the ghost pill.
    ghostCard->setAutoFillBackground(true);
    QPalette palette = ghostCard->palette();
    palette.setColor(QPalette::Window, xmas::cream);
    ghostCard->setPalette(palette);
    auto *ghostRow = new QHBoxLayout(ghostCard);
    ghostRow->addWidget(new XmasGhostPill(QStringLiteral("Chụp tiếp"), [] {}));
    pills->addWidget(ghostCard, 2, 0);
    pills->addWidget(new XmasLanguageSwitch(kiosk), 2, 1, Qt::AlignLeft);
    grid->addLayout(pills, 3, 4, 1, 3);
    return page;
}

class XmasGallery : public ShootingRig {
protected:
    void SetUp() override
    {
        ShootingRig::SetUp();
        // This sets the controller's look; the canvas gets its own through christmasLook() in
        // takeEach. Change both together.
        app_->kiosk().update({.themeId = QStringLiteral("christmas")});
    }

    void TearDown() override
    {
        // The language is one instance for the whole process. A failed ASSERT leaves takeEach
        // before its own reset, and later tests would then run in Vietnamese.
        l10n::Language::instance().set(l10n::AppLanguage::en);
        ShootingRig::TearDown();
    }

    // The page over the backdrop, and the overlay over the whole page when one is made.
    void takeEach(const QString &name, const std::function<QWidget *()> &content,
                  const std::function<QWidget *()> &overlay = {})
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            for (const QSize window : {QSize(1280, 800), QSize(1920, 1080)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, code).arg(window.width()).toStdString());
                auto *backdrop = new ChristmasBackdrop(content ? content() : nullptr, true, clock_);
                show(backdrop, window, christmasLook());
                if (overlay) {
                    QWidget *over = overlay();
                    over->setParent(backdrop);
                    // Taken once, after the backdrop is shown and has its size; no layout keeps
                    // the overlay in step with later resizing.
                    over->setGeometry(backdrop->rect());
                    // Qt keeps a child hidden when it joins a parent already on screen, so it must
                    // be shown explicitly.
                    over->show();
                }
                drainEvents(20);
                // The snow's loop lasts 30000 ms, so a new backdrop is caught at 4000 / 30000,
                // about 0.13 of it, in each picture. The clock is shared and not reset: four
                // pictures add 16 seconds per call.
                clock_.advance(Milliseconds(4000));
                drainEvents(5);
                const QImage image = canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // Compares real pixels, so a display scale other than 1 stops here, before a file
                // of the wrong size is written.
                ASSERT_EQ(image.size(), window);
                const QString file =
                    QStringLiteral("xmas-%1-%2-%3x%4.png").arg(name, code).arg(window.width()).arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
                QWidget *root = canvas_->content();
                for (QLabel *label : root->findChildren<QLabel *>()) {
                    if (!label->isVisibleTo(root) || label->text().isEmpty())
                        continue;
                    // The label's whole box is mapped into the root's coordinates. In a root 1280
                    // wide, a label at x 1200 that is 100 wide reaches 1299 and fails.
                    const QRect placed(label->mapTo(root, QPoint(0, 0)), label->size());
                    EXPECT_TRUE(root->rect().contains(placed)) << label->text().toStdString();
                }
            }
        }
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }
};

TEST_F(XmasGallery, Painters)
{
    takeEach(QStringLiteral("gallery"), [&] { return gallery(kiosk(), clock_); });
}

TEST_F(XmasGallery, Prompts)
{
    // A fatal failure inside a helper only returns from that helper. The wrapper ends the test
    // too, so first() below is not called on an empty list of shots.
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    // The empty braces mean no content builder, so the backdrop gets a null content and the prompt
    // lies straight over the snow.
    takeEach(QStringLiteral("end-question"), {}, [&] { return new ChristmasEndQuestion(kiosk()); });
    takeEach(QStringLiteral("idle"), {}, [&] { return new ChristmasIdlePrompt(kiosk()); });
    takeEach(QStringLiteral("time-warning"), {}, [&] { return new ChristmasTimeWarning(kiosk()); });
    takeEach(QStringLiteral("zoom"), {},
             [&] { return new ChristmasZoom(new SamplePhoto, QStringLiteral("DSC_0001"), [] {}); });
    kiosk().openStyle(kiosk().shots().first());
    drainEvents();
    takeEach(QStringLiteral("style-sheet"), {}, [&] {
        return new ChristmasStyleSheet(kiosk(), StyleCaches{*small_, *large_});
    });
}

TEST_F(XmasGallery, NoPromptLeavesATextUntranslated)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    kiosk().openStyle(kiosk().shots().first());
    drainEvents();
    const std::function<std::unique_ptr<QWidget>()> builds[] = {
        [&] { return std::make_unique<ChristmasEndQuestion>(kiosk()); },
        [&] { return std::make_unique<ChristmasIdlePrompt>(kiosk()); },
        [&] { return std::make_unique<ChristmasZoom>(new QWidget, QStringLiteral("DSC_0001"), [] {}); },
        [&] {
            return std::make_unique<ChristmasStyleSheet>(kiosk(), StyleCaches{*small_, *large_});
        },
    };
    for (const auto &build : builds) {
        // In a holder with the look's theme, as the canvas gives one.
        const auto themed = [&]() -> std::unique_ptr<QWidget> {
            auto holder = std::make_unique<QWidget>();
            applyKioskTheme(*holder, shooting(christmasLook()));
            auto *column = new QVBoxLayout(holder.get());
            column->setContentsMargins(0, 0, 0, 0);
            // The layout makes the holder the parent, and the holder then deletes the prompt.
            // Without release() the unique_ptr would delete it at the end of this statement.
            column->addWidget(build().release());
            return holder;
        };
        const QStringList left = untranslatedTexts(themed, {QStringLiteral("Filter"), QStringLiteral("DSC_0001")});
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
} // namespace lumivare::testing
