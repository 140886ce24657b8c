/*
 * Maps each fault kind to an exception with translated text, naming a file without its folder.
 */
#include "print/print_fault.h"

#include "l10n/tr.h"

#include <QFileInfo>

namespace lumivare {

void throwAsError(const PrintFault &fault)
{
    switch (fault.kind) {
    case PrintFault::Kind::fileUnreadable:
        throw FileSystemError(
            l10n::tr("Cannot read the file {name}.", {{"name", QFileInfo(fault.subject).fileName()}}));
    case PrintFault::Kind::fileDamaged:
        throw Error(
            l10n::tr("The file is damaged or incomplete: {name}", {{"name", QFileInfo(fault.subject).fileName()}}));
    case PrintFault::Kind::imageUnreadable:
        throw Error(l10n::tr("Unsupported or unreadable image"));
    case PrintFault::Kind::documentFailed:
        break;
    }
    // Standing after the switch, this throw ends every path not ended above, as [[noreturn]]
    // demands.
    throw Error(l10n::tr("The print document could not be written."));
}

} // namespace lumivare
