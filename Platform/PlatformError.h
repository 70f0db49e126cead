#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarnwick::platform {

// The desktop offers no counterpart of a platform service here (no X display, no user service manager).
// Callers catch it and run without the service.
class PlatformUnavailableError : public std::exception
{
public:
    PlatformUnavailableError(QString service, QString reason);

    // Which service is missing, e.g. "workspace".
    const QString& service() const { return m_service; }
    const QString& reason() const { return m_reason; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_service;
    QString m_reason;
    QByteArray m_what;
};

} // namespace tarnwick::platform
