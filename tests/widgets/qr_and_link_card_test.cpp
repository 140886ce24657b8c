// The QR painter and the Drive link card, grabbed offscreen.
#include "ui/widgets/drive_link_card.h"
#include "ui/widgets/qr_view.h"

#include "base/manual_clock.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/toast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Checks the QR painter by reading single pixels of grabbed widgets, and the link card by finding
// its parts by object name and clicking its copy button. One link serves as the text to encode and
// as the text expected on the clipboard. The fixture fixes language and theme before each test,
// because expected labels are compared as English text and the code must stay white on a dark
// theme.
const QString kLink = QStringLiteral("https://drive.google.com/drive/folders/abc123?usp=sharing");

class QrAndLinkCard : public ::testing::Test {
protected:
    // The language object is shared by the whole process, so a choice left by an earlier test is
    // dropped before English is set.
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        applyTheme(*qApp, buildTheme(Brightness::dark, false));
    }
    // Events still pending are handled before the language is reset for the next test.
    void TearDown() override
    {
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }
    ManualClock clock_;
};

// Works out the expected layout on its own and compares pixels with it. Example: a symbol of 33
// modules with a quiet zone of 4 makes 41 modules, each 180 / 41 = 4 pixels. The 16 pixels left
// over are split, so the origin is 8 and the symbol starts at 8 + 16 = 24.
TEST_F(QrAndLinkCard, TheQuietZoneIsThatManyModulesOfTheLightColourAroundTheSymbol)
{
    const QColor dark(10, 40, 120), light(250, 240, 200);
    for (int quiet : {0, 1, 4}) {
        SCOPED_TRACE(quiet);
        QrView view(kLink, 180, dark, light, quiet);
        ASSERT_TRUE(view.hasCode());
        const int modules = view.code()->size() + 2 * quiet;
        const int module = 180 / modules;
        const int origin = (180 - module * modules) / 2;
        const QImage image = view.grab().toImage();
        ASSERT_EQ(image.size(), QSize(180, 180));
        // The top-left finder pattern starts right after the quiet zone; the zone is light.
        const int symbol = origin + quiet * module;
        EXPECT_EQ(QColor(image.pixel(symbol + module / 2, symbol + module / 2)), dark);
        // With no quiet zone this pixel is light only because of the border left over by
        // whole-pixel modules, so the symbol's size must not divide 180 evenly.
        EXPECT_EQ(QColor(image.pixel(0, 0)), light);
        if (quiet > 0) {
            // Half a module and one pixel to the left of the symbol, which still lies inside a
            // zone at least one module wide.
            EXPECT_EQ(QColor(image.pixel(symbol - module / 2 - 1, symbol + module / 2)), light);
        }
        // Modules are whole pixels: one module in, the finder's dark edge is still dark.
        EXPECT_EQ(QColor(image.pixel(symbol + module - 1, symbol)), dark);
    }
}

TEST_F(QrAndLinkCard, ATextNoCodeHoldsPaintsTheLightSquareAlone)
{
    // A QR code holds at most 2953 bytes. The 3000 lower-case letters alone exceed that, and each
    // of the other characters takes three more bytes in UTF-8.
    QrView view(QString(3000, QLatin1Char('x')) + QString(3000, QChar(0x4E2D)), 120);
    EXPECT_FALSE(view.hasCode());
    const QImage image = view.grab().toImage();
    for (const QPoint point : {QPoint(0, 0), QPoint(60, 60), QPoint(119, 119)})
        EXPECT_EQ(QColor(image.pixel(point)), QColor(Qt::white));
    // The same view recovers from a failed text once it gets one that fits.
    view.setText(kLink);
    EXPECT_TRUE(view.hasCode());
}

TEST_F(QrAndLinkCard, TheCardCopiesItsLinkAcrossTheWholeWidthAndHasNoShare)
{
    QWidget window;
    window.resize(360, 520);
    auto *card = new DriveLinkCard(kLink, QStringLiteral("2024-05-03 09.07 – Anna"),
                                   QStringLiteral("Scan to get your photos"), clock_, &window);
    card->resize(320, card->sizeHint().height());
    window.show();
    drainEvents();

    auto *box = card->findChild<QWidget *>(QStringLiteral("folder-qr"));
    ASSERT_NE(box, nullptr);
    // The code is 200 pixels wide with 12 of padding on each side, 224 in all. The pixel at (3, 3)
    // read below is therefore padding, not part of the code.
    EXPECT_EQ(box->size(), QSize(200 + 2 * 12, 200 + 2 * 12));
    const QImage grab = box->grab().toImage();
    EXPECT_EQ(QColor(grab.pixel(3, 3)), QColor(Qt::white)) << "white on a dark theme too";
    EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("folder-caption"))->text(),
              QStringLiteral("Scan to get your photos"));

    // The label check works because the language is English; the object name checked after it does
    // not depend on the language.
    for (QAbstractButton *button : card->findChildren<QAbstractButton *>())
        EXPECT_NE(button->text(), QStringLiteral("Share"));
    EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("folder-share")), nullptr);
    auto *copy = card->findChild<QAbstractButton *>(QStringLiteral("folder-copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->height(), 44);
    EXPECT_EQ(copy->width(), card->width());

    // Emptied first, so that text left over from before cannot pass for the copied link.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kLink);
    ASSERT_NE(shownToast(), nullptr);
    EXPECT_EQ(shownToast()->text(), QStringLiteral("Link copied"));

    // The card is already on screen, so this checks that its button is relabelled in place.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    EXPECT_EQ(copy->text(), QStringLiteral("Sao chép liên kết"));
    // The clock has not been advanced since the click, so the toast can only vanish because the
    // card went, not because its time ran out.
    delete card;
    drainEvents();
    EXPECT_EQ(shownToast(), nullptr) << "the toast goes with the card's screen";
}

} // namespace
