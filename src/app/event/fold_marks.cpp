#include "event/fold_marks.h"

#include <QHash>

namespace lumivare {
namespace {

// A fixed table, not Unicode decomposition: only the Vietnamese letters are folded, and "đ" has
// no decomposition at all.
const QHash<QChar, QChar> &foldTable()
{
    static const QHash<QChar, QChar> table = [] {
        const std::pair<const char16_t *, char16_t> rows[] = {
            {u"àáảãạăằắẳẵặâầấẩẫậ", u'a'}, {u"èéẻẽẹêềếểễệ", u'e'}, {u"ìíỉĩị", u'i'}, {u"òóỏõọôồốổỗộơờớởỡợ", u'o'},
            {u"ùúủũụưừứửữự", u'u'},       {u"ỳýỷỹỵ", u'y'},       {u"đ", u'd'},
        };
        QHash<QChar, QChar> folded;
        for (const auto &[forms, base] : rows)
            for (const char16_t *form = forms; *form; ++form)
                folded.insert(QChar(*form), QChar(base));
        return folded;
    }();
    return table;
}

} // namespace

QString foldMarks(const QString &text)
{
    QString folded = text.toLower();
    const QHash<QChar, QChar> &table = foldTable();
    for (QChar &character : folded)
        character = table.value(character, character);
    return folded;
}

} // namespace lumivare
