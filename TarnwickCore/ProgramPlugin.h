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

} // namespace tarnwick
