#include "TarnwickCore/ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace tarnwick {

QStringList programPluginPaths(const QString& fileName, const char* variable)
{
    QStringList paths;
    if (const QString explicitPath = qEnvironmentVariable(variable); !explicitPath.isEmpty())
        paths << explicitPath;
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins/") + fileName);
#ifdef TARNWICK_PLUGIN_DIR
    paths << QDir(QStringLiteral(TARNWICK_PLUGIN_DIR)).filePath(fileName);
#endif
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
    if (failure) {
        *failure = failures.isEmpty()
            ? QStringLiteral("the plugin is not installed (looked for %1)").arg(paths.join(u", "))
            : failures.join(u"; ");
    }
    return nullptr;
}

} // namespace tarnwick
