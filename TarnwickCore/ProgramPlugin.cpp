/*
 * Works out where a plugin file may be and tries those places in order until one loads. Files that
 * do not exist are passed over, while a file that exists but fails to load leaves its error and
 * the search goes on.
 */
#include "TarnwickCore/ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace tarnwick {

QStringList programPluginPaths(const QString& fileName)
{
    QStringList paths {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins/") + fileName)
    };
    if (const QString folder = qEnvironmentVariable(programPluginPathVariable); !folder.isEmpty())
        paths << QDir(folder).filePath(fileName);
    // The variable may name the same folder as the first entry; without this the file would be
    // tried twice and its error reported twice.
    paths.removeDuplicates();
    return paths;
}

QObject* loadProgramPlugin(const QStringList& paths, QString* failure)
{
    QStringList failures;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: what the plugin made may outlive any one user of it (threads left behind).
        auto* loader = new QPluginLoader(path, QCoreApplication::instance());
        if (QObject* root = loader->instance())
            return root;
        failures << loader->errorString();
    }
    // Reached only when nothing loaded, so on success the caller's string is left as it was. Load
    // errors take precedence over the "not installed" text, which appears only if no path existed.
    if (failure) {
        *failure = failures.isEmpty()
            ? QStringLiteral("the plugin is not installed (looked for %1)").arg(paths.join(u", "))
            : failures.join(u"; ");
    }
    return nullptr;
}

} // namespace tarnwick
