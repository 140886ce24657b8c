#pragma once
// Claiming the first free numbered name in a folder: "<stem><ext>", "<stem>-1<ext>", ...

#include <QString>

#include <functional>

namespace lumivare {

// Offers each candidate path in turn to claim, which must take the path exclusively (create the
// file, or move or copy onto it, never replacing) and answer false when the path is taken. The
// path claimed is returned; failures of claim pass through. Throws FileSystemError when no name
// is free.
QString claimFreeName(const QString &folder, const QString &stem, const QString &extension,
                      const std::function<bool(const QString &path)> &claim);

} // namespace lumivare
