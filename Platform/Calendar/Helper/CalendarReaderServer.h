#pragma once

#include "Platform/Calendar/CalendarReader.h"
#include "TarnwickCore/HelperProgram.h"

#include <QObject>

class QLocalSocket;

namespace tarnwick::platform {

// The calendar reader's side of its channel (see CalendarChannel.h): it answers the program's questions
// from `reader` and tells it of every change. It ends when the program closes the channel or speaks out of
// turn; nothing else reaches it.
class CalendarReaderServer final : public QObject
{
    Q_OBJECT

public:
    // Takes `socket`; `reader` must outlive the server.
    CalendarReaderServer(QLocalSocket* socket, CalendarReader& reader, QObject* parent = nullptr);

Q_SIGNALS:
    void ended();

private:
    void readAvailable();
    void handle(const QCborMap& message);
    void send(QCborMap message);
    void end();

    QLocalSocket* m_socket;
    CalendarReader& m_reader;
    helper::FrameReader m_frames;
    bool m_ended = false;
};

} // namespace tarnwick::platform
