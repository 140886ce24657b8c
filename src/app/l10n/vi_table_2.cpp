// Second table: the engine, vision, camera and booth services.
#include "l10n/vi_table.h"

namespace lumivare::l10n {

const TextPair kViTable2[] = {
    // engine and vision
    {"Auto color", "Tự chỉnh màu"},
    {"Auto frame: {style}", "Tự căn khung: {style}"},
    // print
    {"Paper", "Giấy"},
    // engine pixels: look files
    {"Not a Lumivare look file", "Không phải tệp look của Lumivare"},
    {"The look file is incomplete", "Tệp look không đầy đủ"},
    {"Not a 3D .cube file", "Không phải tệp .cube 3D"},
    {"The .cube file is incomplete", "Tệp .cube không đầy đủ"},
    {"A 1D .cube is not a colour look", "Tệp .cube 1D không phải là look màu"},
    {"The .cube file holds a value that is not a number", "Tệp .cube chứa một giá trị không phải là số"},
    {"Could not read the look file", "Không đọc được tệp look"},
    // end of the second table
};
const size_t kViTable2Size = sizeof(kViTable2) / sizeof(kViTable2[0]);

} // namespace lumivare::l10n
