#pragma once
// Finds user texts of a screen that nobody translated: builds the screen once in English and once
// in Vietnamese and lists the visible texts that came out the same in both languages.
//
//   const QStringList left = untranslatedTexts([&] { return std::make_unique<MyScreen>(...); },
//                                              {QStringLiteral("Lumivare"), QStringLiteral("Ctrl+E")});
//   EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
//
// The builder is called twice and must build the same screen each time (the same widgets in the
// same order); the helper shows it at `size` and reads the text of every visible QLabel,
// QAbstractButton (text and tooltip), QLineEdit (placeholder) and QGroupBox, and the window title.
// A text counts as translated when it differs between the two languages. Texts without a letter
// (numbers, times, "1 – 5") and the texts of `allowed` (names, key texts, units) never count;
// allowed texts are compared after trimming. The language is English again afterwards. Tests that
// use it link lumivare_l10n.

#include "l10n/language.h"
#include "support/event_loop.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace lumivare::testing {

namespace untranslated_detail {

inline bool hasLetter(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

// Every text the user can read, in the order of the widget tree, each tagged with where it is.
inline QList<std::pair<QString, QString>> visibleTexts(QWidget &screen)
{
    QList<std::pair<QString, QString>> texts;
    auto add = [&](const QWidget *widget, const char *what, const QString &text) {
        if (!text.trimmed().isEmpty())
            texts.append({widget->objectName() + QLatin1Char(':') + QLatin1String(what), text});
    };
    add(&screen, "title", screen.windowTitle());
    for (QWidget *widget : screen.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&screen))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(widget, "text", label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(widget, "text", button->text());
        if (auto *field = qobject_cast<QLineEdit *>(widget))
            add(widget, "placeholder", field->placeholderText());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(widget, "title", group->title());
        add(widget, "tooltip", widget->toolTip());
    }
    return texts;
}

inline QList<std::pair<QString, QString>> textsIn(l10n::AppLanguage language,
                                                  const std::function<std::unique_ptr<QWidget>()> &build, QSize size)
{
    l10n::Language::instance().set(language);
    const std::unique_ptr<QWidget> screen = build();
    if (size.isValid())
        screen->resize(size);
    screen->show();
    drainEvents();
    return visibleTexts(*screen);
}

} // namespace untranslated_detail

// "where: text" for each visible text that stays the same in Vietnamese and is not allowed; empty
// when everything is translated. A screen whose widgets differ between the two builds is reported
// as "widget lists differ".
inline QStringList untranslatedTexts(const std::function<std::unique_ptr<QWidget>()> &build,
                                     const QStringList &allowed = {}, QSize size = QSize(1280, 800))
{
    using namespace untranslated_detail;
    const auto english = textsIn(l10n::AppLanguage::en, build, size);
    const auto vietnamese = textsIn(l10n::AppLanguage::vi, build, size);
    l10n::Language::instance().set(l10n::AppLanguage::en);
    if (english.size() != vietnamese.size())
        return {QStringLiteral("widget lists differ: %1 texts in English, %2 in Vietnamese")
                    .arg(english.size())
                    .arg(vietnamese.size())};
    QStringList left;
    for (qsizetype i = 0; i < english.size(); ++i) {
        const auto &[where, text] = english[i];
        if (vietnamese[i].first != where)
            return {QStringLiteral("widget lists differ at %1 / %2").arg(where, vietnamese[i].first)};
        if (text != vietnamese[i].second || !hasLetter(text) || allowed.contains(text.trimmed()))
            continue;
        left << where + QStringLiteral(": ") + text;
    }
    return left;
}

} // namespace lumivare::testing
