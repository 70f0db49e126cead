#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tarnwick {

// The program's plugins: libraries it loads the first time what they hold is needed, so that a run that
// never needs it never maps what they link. Main thread.

// Where the plugin `fileName` is looked for, in order: the file the environment variable `variable`
// names, the folder plugins/ beside the program, the build tree's.
QStringList programPluginPaths(const QString& fileName, const char* variable);

// The root object of the first of `paths` that loads as a plugin (a loaded plugin is never unloaded);
// nullptr when none does, with the reasons in `failure`.
QObject* loadProgramPlugin(const QStringList& paths, QString* failure);

// The same, as the interface `Plugin`; a root of another kind counts as a failure, which names the
// plugin by `name`.
template <class Plugin>
Plugin* loadProgramPluginAs(const QStringList& paths, const char* name, QString* failure)
{
    QObject* root = loadProgramPlugin(paths, failure);
    auto* plugin = qobject_cast<Plugin*>(root);
    if (root && !plugin)
        *failure = QStringLiteral("the %1 plugin is of another kind").arg(QLatin1String(name));
    return plugin;
}

} // namespace tarnwick
