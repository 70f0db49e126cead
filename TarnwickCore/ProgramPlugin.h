#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tarnwick {

// The program's plugins: libraries it loads the first time what they hold is needed, so that a run that
// never needs it never maps what they link. Main thread.

// Names a further folder to look in, after the program's own; the tests point it at the build tree.
inline constexpr auto programPluginPathVariable = "TARNWICK_PLUGIN_PATH";

// Where the plugin `fileName` is looked for, in order: the folder plugins/ beside the program, then the
// folder the environment variable programPluginPathVariable names. Nowhere else: a folder fixed at build
// time may belong to anyone by the time the program runs.
QStringList programPluginPaths(const QString& fileName);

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
