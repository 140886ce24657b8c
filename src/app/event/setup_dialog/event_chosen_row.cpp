/*
 * Shows one chosen frame of an event as a row: its position, a small mock, its name and the
 * buttons to change or remove it. An entry holds either a slot frame or a strip style, and only a
 * strip gets the layout menu and the button to add it again. The row keeps its own copy of the
 * entry and does not alter it; the user's wishes go out as signals. The constructor builds the
 * widgets and retranslate fills in their texts.
 */
#include "event/setup_dialog/event_chosen_row.h"

#include "event/setup_dialog/event_frame_tile.h"
#include "kiosk/controls/slot_frame_mock.h"
#include "kiosk/controls/strip_mock.h"
#include "kiosk/style/drop_down_button.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace lumivare::ui {

namespace {

constexpr int kMockWidth = 40;
constexpr int kMockHeight = 56;

} // namespace

EventChosenRow::EventChosenRow(int index, const FrameChoice &entry, QWidget *parent) : QFrame(parent), entry_(entry)
{
    const QString key = QStringLiteral("event-chosen-%1").arg(index);
    setObjectName(key);
    const ColorScheme &scheme = StudioTheme::of(parent ? parent : this).scheme;
    // The rule is bound to this row's object name, so the border does not spread to the child
    // widgets. The name holds the index and must differ between rows.
    setStyleSheet(
        QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }").arg(key, scheme.outlineVariant.name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);

    // The index counts from 0 and the label from 1: event-chosen-0 shows "1".
    position_ = new QLabel(QString::number(index + 1), this);
    position_->setObjectName(key + QStringLiteral("-position"));
    position_->setMinimumWidth(18);
    row->addWidget(position_);

    auto *mockBox = new QWidget(this);
    mockBox->setFixedSize(kMockWidth, kMockHeight);
    QWidget *mock = nullptr;
    if (entry.slot())
        mock = new SlotFrameMock(*entry.slot(), std::nullopt, greyPhotoWindow, kMockHeight, kMockWidth, mockBox);
    else
        mock = new StripMock(entry.layout().value_or(StripLayout::double2x6x4), *entry.style(), greyPhotoWindow,
                             kMockHeight, mockBox);
    mock->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the mock in its 40 by 56 box: one 20 wide moves 10 to the right. One wider than the
    // box would give a negative offset, so it starts at 0 and the box cuts off the rest.
    mock->move(std::max(0, (kMockWidth - mock->sizeHint().width()) / 2),
               std::max(0, (kMockHeight - mock->sizeHint().height()) / 2));
    row->addWidget(mockBox);

    name_ = new QLabel(this);
    name_->setObjectName(key + QStringLiteral("-name"));
    name_->setMinimumWidth(60);
    // The label's own text width is ignored, so a long name cannot widen the row; it takes the
    // space left over and showName shortens the text to fit.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_->installEventFilter(this);
    row->addWidget(name_, 1);

    if (entry.style()) {
        layout_ = new DropDownButton(this);
        layout_->setObjectName(key + QStringLiteral("-layout"));
        connect(layout_, &DropDownButton::chosen, this, [this](const QString &name) {
            // A name that matches no layout is dropped without a signal.
            if (const std::optional<StripLayout> layout = stripLayoutFromName(name))
                emit layoutChosen(*layout);
        });
        row->addWidget(layout_);
        another_ = new QPushButton(this);
        another_->setObjectName(key + QStringLiteral("-another"));
        another_->setProperty("variant", QStringLiteral("text"));
        another_->setCursor(Qt::PointingHandCursor);
        connect(another_, &QPushButton::clicked, this, &EventChosenRow::anotherAsked);
        row->addWidget(another_);
    }
    remove_ = new QPushButton(this);
    remove_->setObjectName(key + QStringLiteral("-remove"));
    remove_->setProperty("variant", QStringLiteral("text"));
    remove_->setCursor(Qt::PointingHandCursor);
    connect(remove_, &QPushButton::clicked, this, &EventChosenRow::removeAsked);
    row->addWidget(remove_);
    retranslate();
}

void EventChosenRow::retranslate()
{
    fullName_ = entry_.slot() ? entry_.slot()->name : entry_.style()->displayName();
    name_->setToolTip(fullName_);
    showName();
    // layout_ and another_ are created together, so this one test covers both.
    if (layout_) {
        QList<DropDownButton::Choice> choices;
        for (const StripLayout layout : offeredLayouts()) {
            const QString member = stripLayoutName(layout);
            // The first value is the name that comes back through the chosen signal and is parsed
            // there, so it has to be one stripLayoutFromName can read.
            choices.append(
                {member, FrameChoice::layoutName(layout), objectName() + QStringLiteral("-layout-") + member});
        }
        layout_->setChoices(choices);
        layout_->setCurrent(stripLayoutName(entry_.layout().value_or(StripLayout::double2x6x4)));
        another_->setText(l10n::tr(QStringLiteral("Add it in another layout too")));
    }
    remove_->setText(l10n::tr(QStringLiteral("Remove")));
}

void EventChosenRow::showName()
{
    // Shortens from the full name, not from the text now shown, so letters come back when the
    // label grows.
    name_->setText(name_->fontMetrics().elidedText(fullName_, Qt::ElideRight, std::max(0, name_->width())));
}

bool EventChosenRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == name_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        showName();
    // The event is passed on rather than consumed, so the label still handles its own resize or
    // font change.
    return QFrame::eventFilter(watched, event);
}

} // namespace lumivare::ui
