#include "TarnwickApp/Calendar/CalendarDesktop.h"

#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tarnwick {
namespace {

// Starts the first of the desktop programs found; false when none is installed.
bool startFirstProgram(const QList<QStringList>& commands)
{
    for (const QStringList& command : commands) {
        const QString program = QStandardPaths::findExecutable(command.first());
        if (!program.isEmpty())
            return QProcess::startDetached(program, command.mid(1));
    }
    return false;
}

} // namespace

void openCalendarApplication()
{
    startFirstProgram({ { QStringLiteral("gnome-calendar") }, { QStringLiteral("korganizer") } });
}

void openCalendarSettings()
{
    startFirstProgram({ { QStringLiteral("gnome-control-center"), QStringLiteral("online-accounts") } });
}

} // namespace tarnwick
