/*
 * Finds the control under a tap and gives it a short label. tappedControl goes down from the
 * window to the innermost widget at the point, then up to the nearest one that takes taps, or
 * returns null. tapLabelOf takes a control that is not null and tries its sources in a fixed
 * order, with "unlabeled" as the last resort, so its result is never empty.
 */
#include "platform_ui/tap_label.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

namespace lumivare {

namespace {

constexpr int kMaxAncestors = 24;
// Depth starts at 0 and a view met at depth 4 is not entered, so the search passes through at most
// four nested views.
constexpr int kMaxEmbeddingDepth = 4;

bool takesTaps(const QWidget *widget)
{
    // A valid tapLabel property makes a control of any widget, whatever its class.
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QTabBar *>(widget) || widget->property("tapLabel").isValid();
}

// The innermost visible widget at a point of a window, entering graphics views: a view's
// viewport hands the point to the embedded widget of the topmost proxy item under it.
QWidget *widgetAt(QWidget *top, QPoint pos, int depth)
{
    QWidget *hit = top->childAt(pos);
    if (!hit)
        return top;
    auto *view = qobject_cast<QGraphicsView *>(hit->parentWidget());
    // Only the viewport shows the scene; a hit on another part of the view is returned as it is.
    if (!view || view->viewport() != hit || !view->scene() || depth >= kMaxEmbeddingDepth)
        return hit;
    const QPointF scenePos = view->mapToScene(hit->mapFrom(top, pos));
    const QList<QGraphicsItem *> items = view->scene()->items(scenePos);
    if (items.isEmpty())
        return hit;
    // The scene lists its topmost item first. If that is not a proxy, it covers whatever is
    // embedded below it, and the viewport remains the answer.
    auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(items.first());
    if (!proxy || !proxy->widget())
        return hit;
    return widgetAt(proxy->widget(), proxy->mapFromScene(scenePos).toPoint(), depth + 1);
}

// Something remains once white space, zero-width spaces and byte-order marks are gone.
bool hasVisibleText(const QString &text)
{
    for (QChar c : text)
        if (!c.isSpace() && c != QChar(0x200B) && c != QChar(0xFEFF))
            return true;
    return false;
}

QString withoutMnemonics(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    // "Save && &Close" becomes "Save & Close": a doubled ampersand leaves one, a single one is
    // dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

std::optional<QString> ownText(const QWidget *widget)
{
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = withoutMnemonics(button->text());
    else if (auto *label = qobject_cast<const QLabel *>(widget))
        text = Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                  : label->text();
    if (!hasVisibleText(text))
        return std::nullopt;
    return text;
}

std::optional<QString> firstTextInside(const QWidget *widget)
{
    // Depth first, in child order: a child's own text comes before that of its descendants, and
    // those before its next sibling.
    for (QObject *child : widget->children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        // A dialog or popup owned by the control is a window of its own, so its text does not
        // describe the control.
        if (!childWidget || childWidget->isWindow())
            continue;
        if (auto text = ownText(childWidget))
            return text;
        if (auto text = firstTextInside(childWidget))
            return text;
    }
    return std::nullopt;
}

QString finished(const QString &text)
{
    // Line breaks and runs of spaces shrink to one space, so a label on two lines becomes one.
    const QString simple = text.simplified();
    return simple.isEmpty() ? QStringLiteral("unlabeled") : simple;
}

} // namespace

QWidget *tappedControl(QWidget *receiver, QPoint localPos)
{
    QWidget *top = receiver->window();
    QWidget *widget = widgetAt(top, receiver->mapTo(top, localPos), 0);
    for (; widget; widget = widget->parentWidget()) {
        if (takesTaps(widget))
            return widget;
        // Tested after the window itself had its turn. Without it the climb would go on from a
        // dialog into the window that owns it.
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

QString tapLabelOf(QWidget *control)
{
    const QWidget *level = control;
    // Looks at the control and up to 24 ancestors; the nearest property wins, even over the
    // control's own name. A property set to an empty text still counts and gives "unlabeled".
    for (int i = 0; level && i <= kMaxAncestors; ++i, level = level->parentWidget()) {
        const QVariant tapLabel = level->property("tapLabel");
        if (tapLabel.isValid())
            return finished(tapLabel.toString());
    }
    // Names starting with "qt_" are those Qt gives its internal widgets and say nothing useful. A
    // name with a slash, such as "trip/12", is replaced by "photo", so the name itself is not
    // given out.
    const QString name = control->objectName();
    if (hasVisibleText(name) && !name.startsWith(QLatin1String("qt_")))
        return name.contains('/') ? QStringLiteral("photo") : name.trimmed();
    // What a drop-down shows, and often its tooltip too, is its value: a folder, a printer.
    if (qobject_cast<const QComboBox *>(control))
        return QStringLiteral("dropdown");
    if (hasVisibleText(control->toolTip()))
        return finished(control->toolTip());
    if (auto text = ownText(control))
        return finished(*text);
    // Reached by controls without a name, tooltip or text of their own, such as a button whose
    // caption is a label inside it.
    if (auto text = firstTextInside(control))
        return finished(*text);
    return QStringLiteral("unlabeled");
}

} // namespace lumivare
