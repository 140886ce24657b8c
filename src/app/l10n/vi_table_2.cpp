// Second table: the engine, vision, camera and booth services.
#include "l10n/vi_table.h"

namespace lumivare::l10n {

const TextPair kViTable2[] = {
    // engine and vision
    {"Auto color", "Tự chỉnh màu"},
    {"Auto frame: {style}", "Tự căn khung: {style}"},
    // print
    {"Paper", "Giấy"},
    // end of the second table
};
const size_t kViTable2Size = sizeof(kViTable2) / sizeof(kViTable2[0]);

} // namespace lumivare::l10n
