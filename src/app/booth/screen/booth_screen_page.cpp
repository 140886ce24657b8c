/*
 * Builds the customer screen's page as one string, with style, script and texts inside it, so that
 * the browser needs no further files except images and the state. boothScreenPage() puts the
 * pieces together in document order and passes each text through escapeHtml() for markup or
 * pageScriptTexts() for the script. In the browser the script polls the state and applies it to
 * elements it finds by id, so the ids and class names in the markup, the style and the script have
 * to stay the same.
 */
#include "booth/screen/booth_screen_page.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace lumivare {

namespace {

// Shown in the title and in bold at the start of the caption.
const char kProduct[] = "Lumivare";

// The stage holds two photo layers that take turns (a new photo loads into the hidden one and
// fades in over the other) and the live layer above them. Every text from the state is set as
// text, never as markup.
const char kStyle[] = R"CSS(
*{box-sizing:border-box}
html,body{margin:0;width:100%;height:100%;overflow:hidden;background:#000;color:#fff;
 font-family:system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","DejaVu Sans",sans-serif}
[hidden]{display:none!important}
@media (prefers-reduced-motion:reduce){*{transition:none!important}}
#stage{position:absolute;top:0;left:0;width:100%;height:100%;overflow:hidden;background:#000;
 transition:width .6s ease,height .6s ease}
.layer{position:absolute;top:0;left:0;width:100%;height:100%;object-fit:contain;opacity:0;transition:opacity .7s ease}
.layer.shown{opacity:1}
#live{transition:opacity .3s ease}
#live.mirror{transform:scaleX(-1)}
#waiting{position:absolute;top:50%;left:0;width:100%;transform:translateY(-50%);padding:0 6vmin;text-align:center;
 font-size:max(20px,4.5vmin);color:rgba(255,255,255,.75)}
#caption{position:absolute;left:3vmin;right:3vmin;bottom:3vmin;font-size:max(16px,2.8vmin);white-space:nowrap;
 overflow:hidden;text-overflow:ellipsis;text-shadow:0 1px 4px rgba(0,0,0,.9)}
#share{position:absolute;top:0;right:0;width:42%;height:100%;display:flex;flex-direction:column;align-items:center;
 justify-content:center;padding:4vmin 3vmin;text-align:center;background:#141414;transform:translateX(100%);
 transition:transform .6s ease}
#tile{background:#fff;border-radius:3vmin;padding:2.5vmin;line-height:0}
#qr{display:block;width:min(28vw,56vh);height:min(28vw,56vh)}
#scan,#scan-other{max-width:100%;text-wrap:balance;overflow-wrap:break-word}
#scan{margin-top:4vmin;font-size:max(18px,min(3.8vmin,2.2vw));font-weight:600}
#scan-other{margin-top:1.5vmin;font-size:max(14px,min(2.6vmin,1.6vw));color:rgba(255,255,255,.7)}
#countdown{position:absolute;top:0;left:0;width:100%;height:100%;z-index:5;display:flex;align-items:center;
 justify-content:center;font-size:55vmin;font-weight:700;line-height:1;text-shadow:0 0 4vmin rgba(0,0,0,.7)}
body.sharing #stage{width:58%}
body.sharing #share{transform:none}
@media (orientation:portrait){
 #share{top:auto;bottom:0;width:100%;height:50%;transform:translateY(100%)}
 #qr{width:min(50vw,28vh);height:min(50vw,28vh)}
 #scan{margin-top:3vmin;font-size:max(18px,3.8vmin)}
 #scan-other{font-size:max(14px,2.6vmin)}
 body.sharing #stage{width:100%;height:50%}
}
)CSS";

// Takes the key from the page's own address and adds it to each request, as the server refuses
// those without it. The next poll is scheduled only after the last one has ended, in success or
// failure, so polls do not overlap and a lost server is tried again: after 250 ms during a
// countdown, else after 1000 ms. A photo is loaded only when latestId differs from both the shown
// and the loading id, and an onload whose id is no longer the loading one is ignored. Removing the
// live image's src ends its stream.
const char kScript[] = R"JS(
(function () {
  "use strict";
  var found = /[?&]k=([^&#]*)/.exec(location.search);
  var key = found ? decodeURIComponent(found[1]) : "";
  function address(path, name, value) {
    return path + "?" + (name ? name + "=" + encodeURIComponent(value) + "&" : "") + "k=" + encodeURIComponent(key);
  }
  function byId(id) { return document.getElementById(id); }
  var photos = [byId("photo-a"), byId("photo-b")], front = 0;
  var live = byId("live"), waiting = byId("waiting"), countdown = byId("countdown"), qr = byId("qr");
  var sessionText = byId("session"), shotsText = byId("shots");
  var shownId = null, loadingId = null, shownLink = null, counting = false;
  waiting.textContent = TEXTS.waiting;

  function showPhoto(id) {
    var back = photos[1 - front];
    loadingId = id;
    back.onload = function () {
      if (loadingId !== id) return;
      loadingId = null;
      shownId = id;
      back.classList.add("shown");
      photos[front].classList.remove("shown");
      front = 1 - front;
    };
    back.onerror = function () { if (loadingId === id) loadingId = null; };
    back.src = address("/latest.jpg", "v", id);
  }

  function apply(state) {
    counting = state.countdown !== null && state.countdown !== undefined;
    countdown.hidden = !counting;
    if (counting) countdown.textContent = String(state.countdown);

    if (state.live) {
      if (!live.getAttribute("src")) live.src = address("/live.mjpg", "t", String(Date.now()));
      live.classList.add("shown");
    } else if (live.getAttribute("src")) {
      live.classList.remove("shown");
      live.removeAttribute("src");
    }
    if (state.mirror) live.classList.add("mirror"); else live.classList.remove("mirror");

    var hasPhoto = state.latestId !== null && state.latestId !== undefined;
    if (!hasPhoto) {
      photos[0].classList.remove("shown");
      photos[1].classList.remove("shown");
      shownId = null;
      loadingId = null;
    } else if (state.latestId !== shownId && state.latestId !== loadingId) {
      showPhoto(state.latestId);
    }
    waiting.hidden = hasPhoto || !!state.live;

    sessionText.textContent = state.session ? " \u00b7 " + state.session : "";
    shotsText.textContent = " \u00b7 " + TEXTS.photos.split("{n}").join(String(state.shots));

    if (state.finished && state.shareLink) {
      if (state.shareLink !== shownLink) {
        shownLink = state.shareLink;
        qr.src = address("/qr.svg", "v", state.shareLink);
      }
      document.body.classList.add("sharing");
    } else {
      document.body.classList.remove("sharing");
    }
  }

  function poll() {
    fetch(address("/state.json"), { cache: "no-store" })
      .then(function (answer) { if (!answer.ok) throw new Error(String(answer.status)); return answer.json(); })
      .then(apply)
      .catch(function () {})
      .then(function () { setTimeout(poll, counting ? 250 : 1000); });
  }
  poll();
})();
)JS";

} // namespace

// Works in one pass over the source, so the ampersand of an entity just written is not escaped
// again. The single quote stays as it is, which is why attributes filled with this text must use
// double quotes.
QString escapeHtml(const QString &text)
{
    QString escaped;
    // A lower bound: the string grows when a character becomes an entity.
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString pageScriptTexts(const BoothScreenPageTexts &texts)
{
    // The names must match TEXTS.photos and TEXTS.waiting in the script; the other texts go
    // straight into the markup.
    const QJsonObject object{{QStringLiteral("photos"), texts.photos}, {QStringLiteral("waiting"), texts.waiting}};
    // Replaced in the finished JSON, where the less-than sign can occur only inside strings; there
    // the escape reads back as the same character.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))
        .replace(QLatin1Char('<'), QLatin1String("\\u003c"));
}

// Each arg() works on its own short piece and not on the whole document, so a percent sign in a
// translation or in the style is not taken for a placeholder.
QString boothScreenPage(const BoothScreenPageTexts &texts)
{
    const QString product = escapeHtml(QString::fromLatin1(kProduct));
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n")
                .arg(escapeHtml(texts.language));
    html += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    html += QStringLiteral("<title>%1</title>\n<style>").arg(product);
    // Latin-1 is enough because style and script are plain ASCII; the script writes its middle dot
    // as an escape.
    html += QString::fromLatin1(kStyle);
    html += QStringLiteral("</style>\n</head>\n<body>\n<div id=\"stage\">\n");
    // Without a src both layers stay empty until the first state names a photo.
    html += QStringLiteral(
        "<img id=\"photo-a\" class=\"layer\" alt=\"\">\n<img id=\"photo-b\" class=\"layer\" alt=\"\">\n");
    html += QStringLiteral("<img id=\"live\" class=\"layer\" alt=\"\">\n");
    // Also set by the script, but present here so that it shows before the first poll answers.
    html += QStringLiteral("<div id=\"waiting\">%1</div>\n").arg(escapeHtml(texts.waiting));
    // The two spans are filled from the state, each with its own leading separator, so an absent
    // session leaves no gap.
    html +=
        QStringLiteral("<div id=\"caption\"><b>%1</b><span id=\"session\"></span><span id=\"shots\"></span></div>\n")
            .arg(product);
    // The style keeps this panel outside the window until the script gives the body the class
    // sharing.
    html += QStringLiteral("</div>\n<div id=\"share\">\n<div id=\"tile\"><img id=\"qr\" alt=\"\"></div>\n");
    html += QStringLiteral("<div id=\"scan\">%1</div>\n").arg(escapeHtml(texts.scan));
    // The script does not look this element up, so it can be left out.
    if (!texts.scanOther.isEmpty())
        html += QStringLiteral("<div id=\"scan-other\">%1</div>\n").arg(escapeHtml(texts.scanOther));
    // The script comes last in the body, because it looks up its elements as soon as it runs;
    // TEXTS has to be assigned before it.
    html += QStringLiteral("</div>\n<div id=\"countdown\" hidden></div>\n<script>\nvar TEXTS = ");
    html += pageScriptTexts(texts);
    html += QStringLiteral(";");
    html += QString::fromLatin1(kScript);
    html += QStringLiteral("</script>\n</body>\n</html>\n");
    return html;
}

} // namespace lumivare
