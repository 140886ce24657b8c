// Renders the style step's screen and the in-session sheet through the kiosk canvas into PNG
// files under the build folder's "screenshots": with the sample, without one, while it is taken,
// held on the Beauty tab, and the sheet; at 1280 x 800 and 1080 x 1920, in English and
// Vietnamese, in the classic and the Christmas looks, so that a person can look at them.

#include "style_views_rig.h"

#include "booth/style/booth_style.h"
#include "kiosk/controls/kiosk_rendered_photo.h"
#include "kiosk/style/style_big_photo.h"
#include "kiosk/style/style_editor.h"
#include "kiosk/style/style_look_tile.h"
#include "kiosk/style/style_panel.h"
#include "kiosk/style/style_screen.h"
#include "l10n/language.h"
#include "support/canvas_clicks.h"

#include <QDir>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

namespace lumivare::testing {
namespace {

// Turns each state of the style views into a picture: show builds a fresh canvas, settle waits
// until the visible renders have arrived, and save grabs the canvas and checks its labels.
class StyleScreenshots : public StyleViewsRig {
protected:
    struct Combo {
        QSize window;
        l10n::AppLanguage language;
        QString look;
        QString name() const
        {
            // This goes into the file name, so it must differ for each combination, as in
            // "1080x1920-vi-christmas"; otherwise one picture would overwrite another.
            return QStringLiteral("%1x%2-%3-%4")
                .arg(window.width())
                .arg(window.height())
                .arg(language == l10n::AppLanguage::en ? "en" : "vi", look);
        }
    };

    // Two sizes, two languages and two looks give eight combinations. The look changes fastest:
    // 1280x800-en-classic is followed by 1280x800-en-christmas.
    static QList<Combo> combos()
    {
        QList<Combo> all;
        for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)})
            for (const l10n::AppLanguage language : {l10n::AppLanguage::en, l10n::AppLanguage::vi})
                for (const QString &look : {QStringLiteral("classic"), QStringLiteral("christmas")})
                    all.append({window, language, look});
        return all;
    }

    // A stand-in sample: a warm sky over a darker ground with a round face.
    QString writeSample(const QString &path)
    {
        QImage image(1200, 900, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 900);
        // The stops are fractions of the 900 pixel height, so the middle colour sits at row 540,
        // behind the lower part of the face, which spans rows 210 to 630.
        sky.setColorAt(0, QColor(0xF2, 0xB8, 0x8C));
        sky.setColorAt(0.6, QColor(0x9C, 0x6F, 0x8E));
        sky.setColorAt(1, QColor(0x3A, 0x3A, 0x52));
        painter.fillRect(image.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE8, 0xC0, 0xA0));
        painter.drawEllipse(QPointF(600, 420), 170, 210);
        // Painting has to end before the image is saved, as the painter is still active on it
        // until then.
        painter.end();
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }

    void show(QWidget *root, const Combo &combo) { showOnCanvas(root, combo.window, combo.look); }

    // Waits for the renders that the screen asked for.
    void settle()
    {
        // The widgets are looked up again on each pass. A view without a big photo, a hidden tile
        // or a tile without a thumbnail holds nothing up; only an empty picture in a visible place
        // does.
        processEventsUntil(
            [&] {
                const StyleBigPhoto *big = keyedAs<StyleBigPhoto>("kiosk-style-big-photo");
                if (big && big->shownBytes().isEmpty())
                    return false;
                for (const StyleLookTile *tile : canvas_->content()->findChildren<StyleLookTile *>())
                    if (tile->isVisible() && tile->thumbnail() && tile->thumbnail()->rendering().isEmpty())
                        return false;
                return true;
            },
            30000);
        drainEvents();
    }

    void save(const QString &state, const Combo &combo)
    {
        const QImage image = canvas_->grab().toImage();
        const QString file = QStringLiteral("kiosk-style-%1-%2.png").arg(state, combo.name());
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
        // No one-line text is cut.
        for (const QLabel *label : canvas_->content()->findChildren<QLabel *>()) {
            // A wrapping label can continue on another line, so being narrower than its hint does
            // not mean that its text is cut.
            if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
                continue;
            // A label 90 wide whose hint is 100 fails here, and the message gives the picture and
            // the text.
            EXPECT_GE(label->width(), label->sizeHint().width())
                << file.toStdString() << ": " << label->text().toStdString();
        }
    }
};

// Goes through the session in order, as each group of pictures needs a state that the next step
// leaves behind: sampling, then a sample to style, then shooting with the sheet open.
TEST_F(StyleScreenshots, ScreenAndSheetInBothSizesLanguagesAndLooks)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    ThumbnailCache small;
    ThumbnailCache large(ThumbnailCacheOptions::largeImages());
    // The rig's own caches leave every request waiting for the test to answer it, so the screens
    // here get these two, which are built without held renders.
    const StyleCaches engine{small, large};
    app_->kiosk().update({.lookIds = QStringList{"", "natural-clean", "booth-korean", "film-warm", "bw-classic"}});
    enterStyleStep();

    for (const Combo &combo : combos()) {
        SCOPED_TRACE(combo.name().toStdString());
        l10n::Language::instance().set(combo.language);
        show(new StyleScreen(kiosk(), engine), combo);
        // There is no settle here: the shot is not sent until this loop is over, so the pictures
        // show the sampling state.
        save("sampling", combo);
    }

    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") >= 1; }));
    host_.sendShot(writeSample(home_.filePath("DSC_9000.jpg")));
    ASSERT_TRUE(processEventsUntil([&] { return kiosk().sample() != nullptr && !kiosk().sampling(); }));
    // The look and the tone make the styled picture differ from the original, which the wait for
    // changed bytes below relies on.
    kiosk().chooseLook("film-warm");
    kiosk().setTone(0.15, 0.1);

    for (const Combo &combo : combos()) {
        SCOPED_TRACE(combo.name().toStdString());
        l10n::Language::instance().set(combo.language);
        show(new StyleScreen(kiosk(), engine), combo);
        settle();
        save("photo", combo);

        kiosk().setStylePhoto(nullptr);
        keyedAs<StyleEditor>("kiosk-style-editor")->refresh();
        drainEvents();
        save("none", combo);
        // The sample is put back because the steps below read the path of the style photo, and the
        // next combination starts with a photo again.
        kiosk().setStylePhoto(kiosk().sample());
        keyedAs<StyleEditor>("kiosk-style-editor")->refresh();
        settle();

        clickInCanvas(*canvas_, "kiosk-tab-beauty");
        QWidget *preview = keyed("kiosk-style-preview-" + kiosk().stylePhoto()->path);
        ASSERT_TRUE(preview);
        const StyleBigPhoto *big = keyedAs<StyleBigPhoto>("kiosk-style-big-photo");
        // Keeps the bytes from before the press, to tell when the picture has changed.
        const QByteArray styled = big->shownBytes();
        // Press and release are separate, so that the button is still down when the picture is
        // saved.
        QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, onScreenCentre(*canvas_, *preview));
        // The original replaces the styled picture.
        EXPECT_TRUE(processEventsUntil([&] { return big->shownBytes() != styled; }, 30000));
        settle();
        save("holding-beauty", combo);
        QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, onScreenCentre(*canvas_, *preview));
    }

    // This leaves the style step, so the pictures of the screen must be finished by now.
    await(kiosk().beginShooting());
    ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    kiosk().openStyle();
    ASSERT_TRUE(kiosk().styleOpen());
    for (const Combo &combo : combos()) {
        SCOPED_TRACE(combo.name().toStdString());
        l10n::Language::instance().set(combo.language);
        show(new StylePanel(kiosk(), engine), combo);
        settle();
        save("sheet", combo);
    }
    // The canvas belongs to the fixture and would outlive the two caches local to this test, so
    // its views are removed before the caches go.
    canvas_.reset();
    // The language is shared by the whole process, so it is put back to English after the
    // Vietnamese pictures.
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

} // namespace
} // namespace lumivare::testing
