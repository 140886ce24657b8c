// The portrait, AI tools and colour match panels in the panel frame of the 340-wide column,
// written as PNG files under the build folder's "screenshots" in English and Vietnamese, light
// and dark, tall enough that nothing scrolls away, so that a person can look at every state.
#include "looks_rig.h"
#include "portrait_rig.h"

#include "l10n/language.h"
#include "ui/panels/color_match_panel.h"
#include "ui/panels/face_crop.h"
#include "ui/panels/panel_frame.h"
#include "ui/panels/portrait_panel.h"
#include "ui/panels/ref_card.h"
#include "ui/panels/smart_tools_panel.h"

#include <QBuffer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

using ui::StudioPanel;

// The tests set up a photo's edits in the library, then hand shoot() the maker of the panel they
// want to see. The pictures are for the eye: no pixel is compared, so a change in a panel's look
// does not fail here.
class FaceToolsScreenshots : public PortraitRig {
protected:
    // A photo with a round "face" in each box of the summary, so the face chips show something.
    PhotoPtr groupPhoto(const QString &name, const AnalysisSummary &summary)
    {
        // The width follows from the summary's aspect, so an aspect of 1.5 gives 600 × 400. The
        // face boxes are fractions of that same picture. With no faces the loop below is skipped
        // and the plain blue ground is saved.
        const int height = 400;
        QImage image(int(height * summary.aspect), height, QImage::Format_RGB32);
        image.fill(QColor(70, 110, 150));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor skins[] = {QColor(235, 190, 160), QColor(190, 140, 100), QColor(120, 80, 60)};
        int i = 0;
        for (const FractionRect &face : summary.faces) {
            const QRectF box(face.x * image.width(), face.y * height, face.w * image.width(), face.h * height);
            // The colours go round: faces one to three get a tone each, and a fourth would start
            // again at the first.
            painter.setBrush(skins[i++ % 3]);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(box);
            painter.setBrush(QColor(40, 30, 30));
            // The eyes are 6 pixels wide whatever the face's size, but their places scale with the
            // box: in a box 100 wide their left edges lie 28 and 62 from its side.
            painter.drawEllipse(QRectF(box.x() + box.width() * 0.28, box.y() + box.height() * 0.35, 6, 6));
            painter.drawEllipse(QRectF(box.x() + box.width() * 0.62, box.y() + box.height() * 0.35, 6, 6));
        }
        painter.end();
        const QString path = QDir(folder()).filePath(name);
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this
        // method has to return a photo.
        EXPECT_TRUE(image.save(path, "JPEG"));
        // The photo is added unselected; the tests select it themselves before they set its edits.
        return controller_->library().add(path, {.select = false});
    }

    // The four looks of the screen: the frame built afresh on the tool, then written as
    // <name>-<light|dark>-<en|vi>.png.
    void shoot(const QString &name, StudioPanel panel, const PhotoPtr &photo, int height,
               const std::function<void(ui::PanelFrame &)> &install,
               const std::function<void(ui::PanelFrame &)> &arrange = {})
    {
        // The builder makes a new frame for each look, so nothing a test clicks in one look
        // carries over to the next. The window's layout gives the frame its parent, which is why
        // it is not deleted here.
        shootThemes(LUMIVARE_SCREENSHOTS_DIR, name, QSize(ui::PanelFrame::kColumnWidth, height), [&](QWidget &window) {
            auto *frame = new ui::PanelFrame(*controller_, clock_);
            // The maker goes in before setState names the panel, so it is already there when the
            // frame needs a body.
            install(*frame);
            frame->setState(panel, photo);
            window.layout()->addWidget(frame);
            drainEvents();
            // An empty std::function throws when called, hence the test. It runs after the events
            // are drained, so that it finds the panel's widgets in place.
            if (arrange) {
                arrange(*frame);
                drainEvents();
            }
            // Pictures come in through the event loop, so the shot waits until the face crops have
            // their image and the visible reference cards their thumbnail. Hidden cards do not
            // hold it up. A panel with neither passes at once.
            processEventsUntil([&] {
                for (QWidget *widget : window.findChildren<QWidget *>(QStringLiteral("face-crop")))
                    if (auto *crop = dynamic_cast<ui::FaceCrop *>(widget); crop && !crop->hasImage())
                        return false;
                for (QWidget *widget : window.findChildren<QWidget *>())
                    if (auto *card = dynamic_cast<ui::RefCard *>(widget);
                        card && card->isVisible() && !card->hasThumbnail())
                        return false;
                return true;
            });
            // Two kinds of time have to pass: the manual clock moves what reads clock_, and qWait
            // lets real time run for what follows Qt's own timers.
            clock_.advance(300ms);
            QTest::qWait(200);
        });
    }
};

TEST_F(FaceToolsScreenshots, ThePortraitPanelWithThreeFacesTwoPicked)
{
    const AnalysisSummary three = facesSummary(3);
    const PhotoPtr photo = groupPhoto(QStringLiteral("three.jpg"), three);
    controller_->library().select(photo->path);
    // The flat list holds two x, y pairs, (0.15, 0.35) and (0.75, 0.35), for the first and third
    // face; the second stays unpicked.
    controller_->library().setAdjustments(*photo,
                                          Adjustments{.faceTargets = QList<double>{0.15, 0.35, 0.75, 0.35},
                                                      .skinSmooth = 0.4,
                                                      .hairHue = 12,
                                                      .skinTexture = SkinFinishKind::satin,
                                                      .skinTextureAmount = 0.6},
                                          QStringLiteral("Faces: 1, 3"));
    shoot(QStringLiteral("portrait-three-faces"), StudioPanel::portrait, photo, 2600, [&](ui::PanelFrame &frame) {
        // The panel gets the same summary the photo was painted from, so the boxes it cuts its
        // chips from lie on the painted faces.
        frame.setBodyMaker(StudioPanel::portrait, ui::PortraitPanel::maker(answering(three), clock_));
    });
}

TEST_F(FaceToolsScreenshots, TheAiToolsPanelInEachBannerState)
{
    // The summary serves twice, for painting the photo and as the analysis answer; the error goes
    // along with that answer and is empty where the analysis succeeds.
    struct Case {
        const char *name;
        AnalysisSummary summary;
        QString error;
    };
    // The last two cases both have no faces and differ only in personShare, 0.3 against 0.01,
    // which has to be enough to bring out two different banners.
    const Case cases[] = {
        {"failed", {}, QStringLiteral("Engine not started")},
        {"one-face", facesSummary(1), {}},
        {"two-faces", facesSummary(2), {}},
        {"no-face", {.personShare = 0.3}, {}},
        {"no-person", {.personShare = 0.01}, {}},
    };
    for (const Case &c : cases) {
        const PhotoPtr photo = groupPhoto(QStringLiteral("%1.jpg").arg(QLatin1String(c.name)), c.summary);
        controller_->library().select(photo->path);
        // Wrapped for the comparison, because == on two plain char pointers would compare
        // addresses and not the text.
        if (QLatin1String(c.name) == QLatin1String("two-faces"))
            controller_->library().setAdjustments(
                *photo,
                Adjustments{.bgBlur = 0.35, .bgColor = 0xFF4A90D9, .skyEnhance = 0.5, .skyStyle = SkyStyle::dusk},
                QStringLiteral("Background"));
        shoot(QStringLiteral("aitools-") + QLatin1String(c.name), StudioPanel::smart, photo, 1500,
              [&](ui::PanelFrame &frame) {
                  frame.setBodyMaker(StudioPanel::smart,
                                     ui::SmartToolsPanel::maker(answering(c.summary, c.error), {}, clock_));
              });
    }

    // Still analysing: the answer comes only after the pictures.
    const PhotoPtr photo = groupPhoto(QStringLiteral("running.jpg"), facesSummary(1));
    controller_->library().select(photo->path);
    // Started but given no result, the promise keeps the analysis open while all four looks are
    // taken.
    pending_.start();
    shoot(QStringLiteral("aitools-running"), StudioPanel::smart, photo, 1500, [&](ui::PanelFrame &frame) {
        frame.setBodyMaker(StudioPanel::smart, ui::SmartToolsPanel::maker(waiting(), {}, clock_));
    });
    // The result has to come before finish(), as a finished promise ignores further results.
    // Draining the events then lets whoever waited run to its end inside the test.
    pending_.addResult(facesSummary(1));
    pending_.finish();
    drainEvents();
}

// A stand-in render: a gradient in the hue the reference's a and b means point to.
QCoro::Task<QByteArray> moodRender(QString, Adjustments adjustments, int)
{
    // Of the six numbers the first, third and fifth are used, as lightness in percent and the a
    // and b means. A list of any other length falls back to hue 0 at half lightness.
    QImage image(160, 160, QImage::Format_RGB32);
    const QList<double> &stats = adjustments.matchStats;
    const double a = stats.size() == 6 ? stats[2] : 0;
    const double b = stats.size() == 6 ? stats[4] : 0;
    const double lightness = stats.size() == 6 ? stats[0] / 100 : 0.5;
    // atan2 answers from -180 to 180 degrees, while fromHsl wants 0 to 359. Adding 360 and taking
    // the rest does that: a = 0, b = -10 gives -90, then 270; a = 10, b = 0 gives 360, then 0.
    const int hue = int(std::atan2(b, a) * 180 / M_PI + 360) % 360;
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, 160);
    // The clamp keeps the shifted lightness within 0 to 255: 0.5 gives 165 at the top and 76 at
    // the bottom, and 0.95 stops at 255.
    shade.setColorAt(0, QColor::fromHsl(hue, 120, int(255 * std::clamp(lightness + 0.15, 0.0, 1.0))));
    shade.setColorAt(1, QColor::fromHsl(hue, 160, int(255 * std::clamp(lightness - 0.2, 0.0, 1.0))));
    painter.fillRect(image.rect(), shade);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    co_return bytes;
}

TEST_F(FaceToolsScreenshots, TheColourMatchPanelOnBuiltInAndOnAnEmptyOwnList)
{
    AnsweringPicker picker;
    const ColorRef &chosen = ColorRef::builtIn().at(1);
    controller_->library().select(photo_->path);
    // The edits carry the numbers of the built-in reference at index 1, so that the panel has a
    // chosen card to show.
    controller_->library().setAdjustments(*photo_,
                                          Adjustments{.matchStats = chosen.stats().toList(), .matchStrength = 0.7},
                                          QStringLiteral("Color match: ") + chosen.name());
    auto install = [&](ui::PanelFrame &frame) {
        frame.setBodyMaker(StudioPanel::colorMatch, ui::ColorMatchPanel::maker(picker, moodRender));
    };
    shoot(QStringLiteral("colormatch-built-in"), StudioPanel::colorMatch, photo_, 1000, install);

    // Empty edits drop the reference of the first shot, so the second one starts with no match on.
    controller_->library().setAdjustments(*photo_, Adjustments{}, QStringLiteral("Color match off"));
    shoot(QStringLiteral("colormatch-mine-empty"), StudioPanel::colorMatch, photo_, 700, install,
          [&](ui::PanelFrame &frame) {
              // The source is switched by a click in each look, since each look has a newly built
              // panel.
              QTest::mouseClick(frame.findChild<QWidget *>(QStringLiteral("colormatch-source-1")), Qt::LeftButton);
          });
}

} // namespace
} // namespace lumivare::testing
