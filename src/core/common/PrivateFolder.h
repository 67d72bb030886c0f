#pragma once

#include <QString>
#include <optional>

namespace tuckbay {

// Makes `path` and whichever of its parents are missing, each readable by the user alone (0700) whatever
// the umask; folders that exist are left as they are. Nothing when `path` is a folder afterwards,
// otherwise why not, for the user.
std::optional<QString> makePrivateFolder(const QString& path);

} // namespace tuckbay
