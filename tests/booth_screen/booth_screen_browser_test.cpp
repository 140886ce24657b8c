// The customer screen's page in a real browser: headless Chromium opens the screen's address on
// 127.0.0.1 and runs the page's script against the running server, so what is checked is what
// a guest's TV shows, not the HTML text. Each state also lands as a PNG under the build folder's
// "screenshots", landscape and portrait, English and Vietnamese, for a person to look at.
#include "headless_chromium.h"
#include "screen_rig.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <functional>
#include <map>

namespace lumivare::testing {
namespace {

constexpr int kBudgetMs = 4000; // virtual time: several polls, every fade finished
const QSize kLandscape(1280, 800);
const QSize kPortrait(1080, 1920);
const QColor kSharePanel(0x14, 0x14, 0x14);

// Stands in for the engine's preview: the file's own JPEG bytes, which a browser can show.
QCoro::Task<QByteArray> filePreview(QString path, Adjustments, int)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(file.errorString());
    co_return file.readAll();
}

// The booth as the page sees it, counting the page's polls: each state document reads the
// countdown once. A step planned after a poll runs once that poll is answered, so the page
// finds the booth changed at its next poll, as it would while a guest watches.
class WatchedBooth : public ScreenHost {
public:
    using ScreenHost::ScreenHost;

    std::optional<int> shutterCountdown() const override
    {
        ++polls;
        if (const auto step = afterPoll.find(polls); step != afterPoll.end())
            QTimer::singleShot(0, step->second);
        return ScreenHost::shutterCountdown();
    }

    mutable int polls = 0;
    std::map<int, std::function<void()>> afterPoll;
};

struct Language {
    l10n::AppLanguage language;
    const char *code;
    QString waiting;
    QString photos; // "{n} photos"
    QString scan;
    QString scanOther;
};

const Language kLanguages[] = {
    {l10n::AppLanguage::en, "en", "Waiting for the first photo…", "{n} photos", "Scan to get your photos",
     "Quét mã để nhận ảnh của bạn"},
    {l10n::AppLanguage::vi, "vi", "Đang chờ ảnh đầu tiên…", "{n} ảnh", "Quét mã để nhận ảnh của bạn",
     "Scan to get your photos"},
};

// The start tag of the element with this id, attributes included; empty when there is none.
QString startTag(const QString &dom, const QString &id)
{
    const QRegularExpression tag(QStringLiteral("<[a-z]+ [^>]*id=\"%1\"[^>]*>").arg(QRegularExpression::escape(id)));
    return tag.match(dom).captured(0);
}

// The markup inside the element with this id, up to the first closing tag of its kind.
QString inner(const QString &dom, const QString &id, const QString &element = QStringLiteral("div"))
{
    const QRegularExpression content(
        QStringLiteral("<%1 [^>]*id=\"%2\"[^>]*>(.*?)</%1>").arg(element, QRegularExpression::escape(id)),
        QRegularExpression::DotMatchesEverythingOption);
    return content.match(dom).captured(1);
}

QString bodyTag(const QString &dom)
{
    return QRegularExpression(QStringLiteral("<body[^>]*>")).match(dom).captured(0);
}

bool hidden(const QString &tag)
{
    return QRegularExpression(QStringLiteral("\\shidden(=|\\s|>)")).match(tag).hasMatch();
}

bool shown(const QString &tag)
{
    return tag.contains(QLatin1String("class=\"layer shown\""));
}

// Near enough for a JPEG of a flat colour.
bool near(QColor seen, QColor wanted)
{
    return std::abs(seen.red() - wanted.red()) <= 24 && std::abs(seen.green() - wanted.green()) <= 24 &&
           std::abs(seen.blue() - wanted.blue()) <= 24;
}

struct Page {
    QString dom;
    QImage picture; // null without a screenshot
};

class ScreenInBrowser : public ScreenRig {
protected:
    void SetUp() override
    {
        ScreenRig::SetUp();
        const std::optional<QString> program = HeadlessChromium::find();
        if (!program)
            GTEST_SKIP() << "no headless Chromium (chromium-headless-shell or chromium) is installed; "
                            "scripts/setup installs it";
        browser_.emplace(*program);

        BoothScreenSetup rendering = setup();
        rendering.render = filePreview;
        screen_ = std::make_unique<BoothScreen>(booth_, prefs_, clock_, std::move(rendering));
        await(screen_->start());
        ASSERT_TRUE(screen_->url());
    }

    // The page at this address after budgetMs of virtual time, and its picture when a file is named.
    Page open(const QString &url, QSize window = kLandscape, const QString &pictureFile = {}, int budgetMs = kBudgetMs)
    {
        booth_.polls = 0;
        if (!pictureFile.isEmpty())
            QFile::remove(pictureFile);
        const HeadlessChromium::Run run = browser_->open(url, window, budgetMs, pictureFile);
        EXPECT_TRUE(run.ok()) << "exit " << run.exitCode << "\n" << run.err.toStdString();
        Page page{QString::fromUtf8(run.out), {}};
        if (!pictureFile.isEmpty()) {
            page.picture = QImage(pictureFile);
            EXPECT_EQ(page.picture.size(), window) << pictureFile.toStdString();
        }
        return page;
    }
    Page open(QSize window = kLandscape, const QString &pictureFile = {})
    {
        return open(*screen_->url(), window, pictureFile);
    }

    // booth-screen-<state>-<language>-<width>x<height>.png in the screenshots folder.
    static QString screenshotFile(const QString &state, QSize window)
    {
        EXPECT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        const char *language = l10n::Language::instance().isVietnamese() ? "vi" : "en";
        return QDir(LUMIVARE_SCREENSHOTS_DIR)
            .filePath(QStringLiteral("booth-screen-%1-%2-%3x%4.png")
                          .arg(state, QLatin1String(language))
                          .arg(window.width())
                          .arg(window.height()));
    }

    PhotoPtr addPicture(const QString &name, const QImage &image)
    {
        clock_.advance(std::chrono::seconds(1)); // a later shot is a newer one
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "JPEG", 90));
        return addShot(name, bytes);
    }
    PhotoPtr addPicture(const QString &name, QColor colour)
    {
        QImage image(1500, 1000, QImage::Format_RGB32);
        image.fill(colour);
        return addPicture(name, image);
    }
    // A studio-like shot: a warm gradient with a few shapes, so that a picture shows its scaling.
    PhotoPtr addStudioPicture(const QString &name)
    {
        QImage image(1500, 1000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, image.width(), image.height());
        gradient.setColorAt(0, QColor(0xd9, 0x8c, 0x5f));
        gradient.setColorAt(1, QColor(0x3b, 0x4a, 0x6b));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xf4, 0xe3, 0xc1));
        painter.drawEllipse(QPoint(520, 430), 190, 190);
        painter.setBrush(QColor(0x2e, 0x6f, 0x5e));
        painter.drawEllipse(QPoint(980, 560), 230, 230);
        painter.end();
        return addPicture(name, image);
    }

    QString photoAddress(const PhotoPtr &photo) const
    {
        return QStringLiteral("/latest.jpg?v=%1&amp;k=%2").arg(boothScreenPhotoId(*photo), key());
    }
    QString qrAddress(const QString &link) const
    {
        return QStringLiteral("/qr.svg?v=%1&amp;k=%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(link)), key());
    }

    WatchedBooth booth_{library_, camera_, credentials_};
    std::optional<HeadlessChromium> browser_;
};

const QString kLink = QStringLiteral("https://drive.google.com/drive/folders/1AbCdEfGhIjKlMnOpQrStUvWxYz?usp=sharing");

TEST_F(ScreenInBrowser, ShowsEachStateOfTheBoothInBothLanguagesAndOrientations)
{
    enum class State { waiting, countdown, finished };
    const State states[] = {State::waiting, State::countdown, State::finished};
    PhotoPtr newest;
    for (const State state : states) {
        if (state == State::countdown) {
            addStudioPicture("first.jpg");
            newest = addStudioPicture("second.jpg");
            booth_.session = session("Anna & Minh", 3, false, std::nullopt);
            booth_.countdown = 3;
        } else if (state == State::finished) {
            booth_.countdown.reset();
            booth_.session = session("Anna & Minh", 3, true, kLink);
        }
        const QString name = state == State::waiting ? "waiting" : state == State::countdown ? "countdown" : "finished";
        for (const Language &language : kLanguages) {
            l10n::Language::instance().set(language.language);
            for (const QSize window : {kLandscape, kPortrait}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3x%4")
                                 .arg(name, QLatin1String(language.code))
                                 .arg(window.width())
                                 .arg(window.height())
                                 .toStdString());
                const Page page = open(window, screenshotFile(name, window));
                const QString &dom = page.dom;
                EXPECT_TRUE(dom.contains(QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(language.code))));
                const QString shots = QString(language.photos).replace("{n}", state == State::waiting ? "0" : "3");
                EXPECT_EQ(inner(dom, "shots", "span"), " · " + shots);

                if (state == State::waiting) {
                    EXPECT_FALSE(hidden(startTag(dom, "waiting")));
                    EXPECT_EQ(inner(dom, "waiting"), language.waiting);
                    EXPECT_FALSE(startTag(dom, "photo-a").contains("src=")) << "no photo asked for";
                    EXPECT_FALSE(startTag(dom, "photo-b").contains("src="));
                    EXPECT_EQ(inner(dom, "session", "span"), "");
                    // Without a countdown the page asks once a second.
                    EXPECT_GE(booth_.polls, 3);
                    EXPECT_LE(booth_.polls, kBudgetMs / 1000 + 1);
                } else {
                    // The newest photo has loaded (its onload shows its layer) and the other layer is empty.
                    const QString front =
                        startTag(dom, "photo-a").contains(photoAddress(newest)) ? "photo-a" : "photo-b";
                    const QString back = front == "photo-a" ? "photo-b" : "photo-a";
                    EXPECT_TRUE(startTag(dom, front).contains(photoAddress(newest))) << dom.toStdString();
                    EXPECT_TRUE(shown(startTag(dom, front))) << startTag(dom, front).toStdString();
                    EXPECT_FALSE(shown(startTag(dom, back)));
                    EXPECT_TRUE(hidden(startTag(dom, "waiting")));
                    EXPECT_EQ(inner(dom, "session", "span"), " · Anna &amp; Minh");
                }

                if (state == State::countdown) {
                    EXPECT_FALSE(hidden(startTag(dom, "countdown")));
                    EXPECT_EQ(inner(dom, "countdown"), "3");
                    // During a countdown it asks four times a second.
                    EXPECT_GE(booth_.polls, kBudgetMs / 250 - 2);
                    EXPECT_NE(QColor(page.picture.pixel(window.width() - 3, window.height() - 3)), kSharePanel)
                        << "no share panel before the finish";
                } else {
                    EXPECT_TRUE(hidden(startTag(dom, "countdown")));
                }

                if (state == State::finished) {
                    EXPECT_TRUE(bodyTag(dom).contains("class=\"sharing\"")) << bodyTag(dom).toStdString();
                    EXPECT_TRUE(startTag(dom, "qr").contains(qrAddress(kLink))) << startTag(dom, "qr").toStdString();
                    EXPECT_EQ(inner(dom, "scan"), language.scan);
                    EXPECT_EQ(inner(dom, "scan-other"), language.scanOther);
                    // The panel takes the right side of a landscape window and the bottom of a
                    // portrait one; the stage stays beside or above it.
                    const QImage &picture = page.picture;
                    if (window == kLandscape) {
                        EXPECT_EQ(QColor(picture.pixel(window.width() - 3, 3)), kSharePanel);
                        EXPECT_EQ(QColor(picture.pixel(window.width() * 57 / 100, 3)), QColor(Qt::black));
                    } else {
                        EXPECT_EQ(QColor(picture.pixel(3, window.height() - 3)), kSharePanel);
                        EXPECT_NE(QColor(picture.pixel(3, window.height() * 49 / 100)), kSharePanel);
                    }
                } else {
                    EXPECT_FALSE(bodyTag(dom).contains("sharing"));
                }
            }
        }
    }
}

TEST_F(ScreenInBrowser, AnOpenPageFollowsTheBoothAsItChanges)
{
    // Polls come at 0, 1, 2 and 3 s of virtual time, at 3.25 s after the countdown's, then each second.
    const QColor red(0xc8, 0x32, 0x2d), blue(0x2d, 0x55, 0xc8);
    PhotoPtr first, second;
    booth_.afterPoll = {
        {1,
         [&] {
             first = addPicture("first.jpg", red);
             booth_.session = session("Anna & Minh", 1, false, {});
         }},
        {3, [&] { booth_.countdown = 2; }},
        {4,
         [&] {
             second = addPicture("second.jpg", blue);
             booth_.countdown.reset();
             booth_.session = session("Anna & Minh", 2, false, {});
         }},
        {5, [&] { booth_.session = session("Anna & Minh", 2, true, kLink); }},
    };
    const Page page = open(*screen_->url(), kLandscape, temp_.filePath("followed.png"), 6000);
    ASSERT_GE(booth_.polls, 6) << "the page stopped asking";
    ASSERT_TRUE(first && second);
    const QString &dom = page.dom;

    // The second photo faded in over the first, which stays loaded in the layer behind.
    const QString front = startTag(dom, "photo-a").contains(photoAddress(second)) ? "photo-a" : "photo-b";
    const QString back = front == "photo-a" ? "photo-b" : "photo-a";
    EXPECT_TRUE(startTag(dom, front).contains(photoAddress(second))) << dom.toStdString();
    EXPECT_TRUE(shown(startTag(dom, front)));
    EXPECT_TRUE(startTag(dom, back).contains(photoAddress(first))) << startTag(dom, back).toStdString();
    EXPECT_FALSE(shown(startTag(dom, back)));
    EXPECT_TRUE(hidden(startTag(dom, "waiting")));
    EXPECT_TRUE(hidden(startTag(dom, "countdown"))) << "the countdown went away with the booth's";
    EXPECT_EQ(inner(dom, "shots", "span"), " · 2 photos");
    EXPECT_TRUE(bodyTag(dom).contains("class=\"sharing\""));
    EXPECT_TRUE(startTag(dom, "qr").contains(qrAddress(kLink)));

    // And the guests see it: the blue shot on the stage beside the panel, no countdown digit.
    const QColor stage(page.picture.pixel(kLandscape.width() * 29 / 100, kLandscape.height() / 2));
    EXPECT_TRUE(near(stage, blue)) << stage.name().toStdString();
    EXPECT_EQ(QColor(page.picture.pixel(kLandscape.width() - 3, 3)), kSharePanel);
}

TEST_F(ScreenInBrowser, OpensOnlyWithTheScreensKey)
{
    addPicture("shot.jpg", Qt::red);
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(screen_->port());
    QString wrong = key();
    wrong[0] = wrong[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const struct {
        const char *what;
        QString url;
    } cases[] = {
        {"no key", base},
        {"an empty key", base + "?k="},
        {"a key one digit off", base + "?k=" + wrong},
        {"the key and more", base + "?k=" + key() + "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString dom = open(c.url).dom;
        EXPECT_TRUE(dom.contains(">Forbidden<")) << dom.toStdString();
        EXPECT_FALSE(dom.contains("id=\"stage\""));
        EXPECT_EQ(booth_.polls, 0);
    }
    // The screen's own address opens it, and the page's script carries the key in its requests.
    const QString dom = open().dom;
    EXPECT_TRUE(dom.contains("id=\"stage\""));
    EXPECT_GE(booth_.polls, 3);
    EXPECT_TRUE(dom.contains(QStringLiteral("&amp;k=%1\"").arg(key())));
}

TEST_F(ScreenInBrowser, ASessionNameIsShownAsTextNeverAsMarkup)
{
    booth_.session = session("<b>x</b>", 1, false, std::nullopt);
    const QString caption = inner(open().dom, "caption");
    EXPECT_EQ(caption.count("<b>"), 1) << "the product name alone is bold: " << caption.toStdString();
    EXPECT_TRUE(caption.contains("<span id=\"session\"> · &lt;b&gt;x&lt;/b&gt;</span>")) << caption.toStdString();
}

} // namespace
} // namespace lumivare::testing
