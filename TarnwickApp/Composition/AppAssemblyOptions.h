#pragma once

#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

namespace backend {
class SessionStore;
}

// Where the assembled program keeps its files and how it reaches the backend. The program fills it
// from the desktop's standard folders and its configuration file; tests point every folder at a
// temporary one.
struct AppAssemblyOptions
{
    // Absent: the program runs local only, with no account and nothing sent to a backend.
    std::optional<SupabaseConfig> backend;
    // The program's own data folder ("app.tarnwick.desktop" in the user's data folder): the local
    // store, the analytics queue, notification and keeper files.
    QString dataFolder;
    // The folder of the application cache ("AppCache" in the user's caches folder).
    QString cacheFolder;
    // The preferences file; empty: the desktop's standard place for them.
    QString settingsFile;
    // The executable the keeper and the schedule waker start.
    QString programPath;
    // Where the signed-in session is kept; empty: the desktop's secret store.
    std::function<std::unique_ptr<backend::SessionStore>()> makeSessionStore;

    // The desktop's standard folders and this executable, with the given backend configuration.
    static AppAssemblyOptions standard(std::optional<SupabaseConfig> backend);
};

} // namespace tarnwick
