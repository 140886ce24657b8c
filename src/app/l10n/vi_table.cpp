/*
 * Merges four constant arrays of UTF-8 pairs into one hash table that tr searches by English text.
 */
#include "l10n/vi_table.h"

namespace lumivare::l10n {

TranslationTable mergeTables(std::initializer_list<std::pair<const TextPair *, size_t>> tables)
{
    TranslationTable merged;
    // Assigning through operator[] lets a later row win, where insert would keep the first:
    // "Paper" from the second table is overwritten by the third.
    for (const auto &[rows, count] : tables)
        for (size_t i = 0; i < count; ++i)
            merged[QString::fromUtf8(rows[i].english)] = QString::fromUtf8(rows[i].vietnamese);
    return merged;
}

const TranslationTable &viTable()
{
    // The sizes travel with the arrays because their extern declarations give no length.
    static const TranslationTable table = mergeTables({{kViTable1, kViTable1Size},
                                                       {kViTable2, kViTable2Size},
                                                       {kViTable3, kViTable3Size},
                                                       {kViTable4, kViTable4Size}});
    return table;
}

} // namespace lumivare::l10n
