#pragma once

#include <QString>

namespace tarnwick {

// Makes the folder (and any missing parents) and closes the folder itself to other users (0700); its
// parents keep their rights. False when it cannot be made.
bool makePrivateFolder(const QString& folder);

} // namespace tarnwick
