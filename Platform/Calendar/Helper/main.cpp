// tarnwick-calendar-reader: reads the user's calendars for Tarnwick in a process of its own, so the
// calendar store's libraries and what they keep leave with it. The program starts it with its end of a
// private channel on descriptor 3 and ends it by closing the channel.
#include "Platform/Calendar/Helper/CalendarReaderServer.h"
#include "Platform/Calendar/PluginCalendarReader.h"

#include <QCoreApplication>
#include <QLocalSocket>

int main(int argc, char** argv)
{
    using namespace tarnwick;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-calendar-reader"));
    QLocalSocket* socket = helper::takeProgramChannel("tarnwick-calendar-reader");
    if (!socket)
        return 2;
    platform::PluginCalendarReader reader;
    platform::CalendarReaderServer server(socket, reader);
    QObject::connect(&server, &platform::CalendarReaderServer::ended, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
