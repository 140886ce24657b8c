/*
 * Checks the generated page and QR picture as plain text, without starting the server or running
 * the script. The page is built either from the application's language through the screen or from
 * texts given directly, which lets a test pass in hostile ones. Because the checks compare exact
 * markup and script fragments, a change of spacing or attribute order in the page fails them even
 * when a browser would show the same.
 */
#include "screen_rig.h"

#include "booth/screen/booth_screen_page.h"
#include "qr/qr_code.h"

#include <QRegularExpression>
#include <QSet>

namespace lumivare::testing {
namespace {

using ScreenPage = ScreenRig;

TEST_F(ScreenPage, SpeaksTheApplicationLanguageAndNamesTheOtherOne)
{
    const struct {
        l10n::AppLanguage language;
        QString lang;
        QString scan;
        QString other;
        QString waiting;
        QString photos;
    } cases[] = {
        {l10n::AppLanguage::en, "en", "Scan to get your photos", "Quét mã để nhận ảnh của bạn",
         "Waiting for the first photo…", "{n} photos"},
        {l10n::AppLanguage::vi, "vi", "Quét mã để nhận ảnh của bạn", "Scan to get your photos",
         "Đang chờ ảnh đầu tiên…", "{n} ảnh"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lang.toStdString());
        // The language is set before page() is called, because the page takes its texts from the
        // language current at that moment.
        l10n::Language::instance().set(c.language);
        const QString page = screen().page();
        EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"%1\">").arg(c.lang)));
        EXPECT_TRUE(page.contains(QStringLiteral("<title>Lumivare</title>")));
        EXPECT_TRUE(page.contains(QStringLiteral("<div id=\"scan\">%1</div>").arg(c.scan)));
        EXPECT_TRUE(page.contains(QStringLiteral("<div id=\"scan-other\">%1</div>").arg(c.other)));
        EXPECT_TRUE(page.contains(QStringLiteral("<div id=\"waiting\">%1</div>").arg(c.waiting)));
        // The {n} stays in the script's copy; the number is filled in when the page runs.
        EXPECT_TRUE(page.contains(
            QStringLiteral("var TEXTS = {\"photos\":\"%1\",\"waiting\":\"%2\"};").arg(c.photos, c.waiting)));
    }
}

TEST_F(ScreenPage, HostileTextsStayText)
{
    // The waiting text lands in two places with different escaping: entities in the HTML, and JSON
    // escapes in the script, where a browser does not decode entities.
    const BoothScreenPageTexts texts{.language = "en\"><script>x()</script>",
                                     .waiting = "<b>wait</b> & \"see\"",
                                     .photos = "</script><script>alert(1)</script>{n}",
                                     .scan = "<img src=x onerror=y>",
                                     .scanOther = {}};
    const QString page = boothScreenPage(texts);
    EXPECT_TRUE(page.contains("<html lang=\"en&quot;&gt;&lt;script&gt;x()&lt;/script&gt;\">"));
    EXPECT_TRUE(page.contains("<div id=\"waiting\">&lt;b&gt;wait&lt;/b&gt; &amp; &quot;see&quot;</div>"));
    EXPECT_TRUE(page.contains("<div id=\"scan\">&lt;img src=x onerror=y&gt;</div>"));
    EXPECT_FALSE(page.contains("<div id=\"scan-other\">")) << "no line for a missing translation";
    // The one match is the page's own closing tag. An HTML parser ends a script at the first such
    // tag, even inside a string literal, so a raw one in photos would cut the script short.
    EXPECT_EQ(page.count("</script>"), 1) << "the script texts cannot end the script";
    EXPECT_EQ(pageScriptTexts(texts), "{\"photos\":\"\\u003c/script>\\u003cscript>alert(1)\\u003c/script>{n}\","
                                      "\"waiting\":\"\\u003cb>wait\\u003c/b> & \\\"see\\\"\"}");
    // State texts reach the page by textContent only.
    EXPECT_FALSE(page.contains("innerHTML"));
    EXPECT_TRUE(page.contains("sessionText.textContent = state.session"));
}

TEST_F(ScreenPage, TheScriptCarriesTheKeyInEveryRequest)
{
    const QString page = boothScreenPage({});
    for (const char *path : {"\"/state.json\"", "\"/latest.jpg\"", "\"/live.mjpg\"", "\"/qr.svg\""})
        EXPECT_TRUE(page.contains(QStringLiteral("address(%1").arg(QLatin1String(path)))) << path;
    EXPECT_TRUE(page.contains("\"k=\" + encodeURIComponent(key)"));
    // The browser tests count polls by these two intervals, so changing them shifts the steps
    // planned there.
    EXPECT_TRUE(page.contains("setTimeout(poll, counting ? 250 : 1000)"));
}

TEST_F(ScreenPage, TheQrCodeIsOneSquarePerDarkModuleInsideAQuietZone)
{
    const QString link = QStringLiteral("https://drive.example/f/ab");
    const QrCode code = QrCode::encode(link);
    // The expected viewBox rests on this size: 25 modules plus a quiet zone of 4 on either side
    // make 33.
    ASSERT_EQ(code.size(), 25);
    const QString svg = BoothScreen::qrSvg(link);
    EXPECT_TRUE(svg.startsWith(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 33 33\" shape-rendering=\"crispEdges\">"
        "<rect width=\"33\" height=\"33\" fill=\"#fff\"/><path fill=\"#000\" d=\"M4 4h1v1h-1zM5 4h1v1h-1z"))
        << svg.left(200).toStdString();
    EXPECT_TRUE(svg.endsWith("\"/></svg>"));

    QList<std::pair<int, int>> squares;
    const QRegularExpression square(QStringLiteral("M(\\d+) (\\d+)h1v1h-1z"));
    for (auto it = square.globalMatch(svg); it.hasNext();) {
        const auto match = it.next();
        // The path gives x before y and includes the margin, so the captures are swapped and
        // reduced by 4: "M5 4" becomes row 0, column 1.
        squares.append({match.captured(2).toInt() - 4, match.captured(1).toInt() - 4}); // row, column
    }
    QList<std::pair<int, int>> dark;
    for (int row = 0; row < code.size(); ++row)
        for (int column = 0; column < code.size(); ++column)
            if (code.isDark(row, column))
                dark.append({row, column});
    // Comparing lists rather than sets also catches a module drawn twice or out of order.
    EXPECT_EQ(squares, dark) << "rows top to bottom, columns left to right";
}

} // namespace
} // namespace lumivare::testing
