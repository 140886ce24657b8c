/*
 * Implements two text widgets that fit themselves to a layout in opposite ways. SelectableText
 * keeps its width and grows in height: it measures a copy of its document at a given width and
 * asks for a new layout when its text or size changes. ElidedLabel stays one line high and
 * shortens the text while painting, with its tooltip refreshed on each text change and resize.
 */
#include "ui/widgets/selectable_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>
#include <memory>

namespace lumivare::ui {

SelectableText::SelectableText(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    document()->setDocumentMargin(0);
    setViewportMargins(0, 0, 0, 0);
    applyLook();
}

void SelectableText::setText(const QString &text)
{
    // Setting the same text again would rebuild the document and lose the user's selection.
    if (text == toPlainText())
        return;
    setPlainText(text);
    // Puts the stored alignment and the wrap mode on the document that now holds the new text.
    setTextAlignment(alignment_);
    updateGeometry();
}

void SelectableText::setTextAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    // Starts from the document's current option so that its other settings survive.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapAnywhere);
    document()->setDefaultTextOption(option);
}

void SelectableText::setTextColor(const QColor &color)
{
    color_ = color;
    applyLook();
}

void SelectableText::applyLook()
{
    // Over the theme's field look: no fill, border or padding; the text in its own colour.
    QString sheet = QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; }");
    // An invalid colour means none was set, so the sheet leaves the text colour out. HexArgb keeps
    // the alpha of a translucent colour.
    if (color_.isValid())
        sheet = QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; color: %1; }")
                    .arg(color_.name(QColor::HexArgb));
    setStyleSheet(sheet);
}

int SelectableText::heightForWidth(int width) const
{
    // Measures on a copy, because setting a text width on the shown document would lay out the
    // visible text anew.
    const std::unique_ptr<QTextDocument> measure(document()->clone());
    measure->setDefaultFont(font());
    // At least 1, since a negative text width turns wrapping off in QTextDocument.
    measure->setTextWidth(qMax(1, width));
    return int(std::ceil(measure->size().height()));
}

QSize SelectableText::sizeHint() const
{
    // A widget narrower than 120 is measured as if 120 wide, which keeps the hint from becoming a
    // tall, thin column: at 80 it asks for 120 and the height for 120.
    const int width = qMax(120, this->width());
    return QSize(width, heightForWidth(width));
}

QSize SelectableText::minimumSizeHint() const
{
    return QSize(40, fontMetrics().height());
}

void SelectableText::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // The height hint depends on the width just set, so the layout has to ask for it again.
    updateGeometry();
}

ElidedLabel::ElidedLabel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    updateTooltip();
    updateGeometry();
    update();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateTooltip();
}

void ElidedLabel::updateTooltip()
{
    // Text 200 wide in a label of 150 gets the tooltip; in a label of 200 it fits, and the empty
    // string removes the tooltip.
    const bool cut = QFontMetrics(font()).horizontalAdvance(text_) > width();
    setToolTip(cut ? text_ : QString());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text_), metrics.height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Far below the full text width that sizeHint asks for, so a layout may shrink the label until
    // the text is elided.
    return QSize(20, fontMetrics().height());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // Cut afresh from the full text_ at each paint, so a widened label shows more of it again.
    const QString shown = metrics.elidedText(text_, Qt::ElideRight, width());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace lumivare::ui
