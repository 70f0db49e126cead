/*
 * Gathers the desktop's standard paths and the caller's backend configuration into one options
 * value.
 */
#include "TarnwickApp/Composition/AppAssemblyOptions.h"

#include "TarnwickCore/AppIdentity.h"
#include "TarnwickInfrastructure/Cache/FileCacheStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace tarnwick {

AppAssemblyOptions AppAssemblyOptions::standard(std::optional<SupabaseConfig> backend)
{
    // settingsFile and makeSessionStore stay empty, which selects their desktop defaults.
    AppAssemblyOptions options;
    options.backend = std::move(backend);
    options.dataFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(appIdentifier());
    options.cacheFolder = CacheStorageFile::defaultDirectory();
    // Qt knows this path only while a QCoreApplication exists, so construct one first.
    options.programPath = QCoreApplication::applicationFilePath();
    return options;
}

} // namespace tarnwick
