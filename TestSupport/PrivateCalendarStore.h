#pragma once

#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QByteArray>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace tarnwick::test {

inline bool writeCalendarStoreFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The desktop's calendar store (its registry and calendar factory) on a private bus, over temporary
// folders; the test process is pointed at that bus while the store lives.
class CalendarStore
{
public:
    // One local calendar with the id `calendarUid`, titled `displayName`, holding `calendarText`
    // (iCalendar); with `brokenCalendarUid`, also a calendar of that id whose backend does not exist, so
    // it cannot be opened.
    CalendarStore(const QString& calendarUid, const QString& displayName, const QByteArray& calendarText,
        const QString& brokenCalendarUid = QString())
    {
        const QString registry = QStringLiteral("/usr/libexec/evolution-source-registry");
        const QString factory = QStringLiteral("/usr/libexec/evolution-calendar-factory");
        // The built-in birthdays calendar reads the address books; without them it waits for a time-out.
        const QString books = QStringLiteral("/usr/libexec/evolution-addressbook-factory");
        if (!QFile::exists(registry) || !QFile::exists(factory)) {
            m_missing = QStringLiteral("the calendar store (evolution-data-server) is not installed");
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            m_missing = QStringLiteral("no D-Bus daemon is installed");
            return;
        }
        if (!m_bus.isRunning()) {
            m_problem = QStringLiteral("no private D-Bus daemon could start");
            return;
        }
        m_environment = { { "DBUS_SESSION_BUS_ADDRESS", m_bus.address() },
            { "XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")) },
            { "XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")) },
            { "XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")) },
            { "GSETTINGS_BACKEND", QStringLiteral("memory") }, { "GIO_USE_VFS", QStringLiteral("local") } };
        // The store's client library in this process reads the same schemas, whatever the data folders.
        if (QFile::exists(QStringLiteral("/usr/share/glib-2.0/schemas/gschemas.compiled")))
            m_environment.insert("GSETTINGS_SCHEMA_DIR", QStringLiteral("/usr/share/glib-2.0/schemas"));
        const QString sources = m_dir.filePath(QStringLiteral("config/evolution/sources/"));
        writeCalendarStoreFile(sources + calendarUid + QStringLiteral(".source"),
            "[Data "
            "Source]\nDisplayName="
                + displayName.toUtf8()
                + "\nEnabled=true\nParent=local-stub\n\n[Calendar]\nBackendName=local\n");
        if (!brokenCalendarUid.isEmpty()) {
            writeCalendarStoreFile(sources + brokenCalendarUid + QStringLiteral(".source"),
                "[Data Source]\nDisplayName=Broken\nEnabled=true\nParent=local-stub\n\n[Calendar]\n"
                "BackendName=tarnwick-missing\n");
        }
        // The built-in birthdays calendar waits on the address books for a fixed time before it answers,
        // which a loaded machine stretches towards the reader's own limit; it is switched off.
        writeCalendarStoreFile(sources + QStringLiteral("birthdays.source"),
            "[Data Source]\nDisplayName=Birthdays\nEnabled=false\nParent=contacts-stub\n\n[Calendar]\n"
            "BackendName=contacts\n");
        writeCalendarStoreFile(sources + QStringLiteral("tarnwick-test-identity.source"),
            "[Data Source]\nDisplayName=Me\nEnabled=true\n\n[Mail "
            "Identity]\nAddress=me@example.org\nName=Me\n");
        writeCalendarStoreFile(m_dir.filePath(QStringLiteral("data/evolution/calendar/") + calendarUid
                                   + QStringLiteral("/calendar.ics")),
            calendarText);
        for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it)
            qputenv(it.key(), it.value().toUtf8());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it)
            environment.insert(QString::fromLatin1(it.key()), it.value());
        // The store reads its settings' schemas from the system's data folders, whatever a test made of
        // its own.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
        for (QProcess* process : { &m_registry, &m_factory, &m_books }) {
            process->setProcessEnvironment(environment);
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        QDBusConnection connection = m_bus.connect(QStringLiteral("eds-watch"));
        const auto owned = [&](const QString& prefix) {
            const QStringList names = connection.interface()->registeredServiceNames().value();
            return std::any_of(
                names.begin(), names.end(), [&](const QString& n) { return n.startsWith(prefix); });
        };
        // The factories look a calendar up in the registry as it stands when they start, so they start
        // once the registry lists the test's calendar.
        m_registry.start(registry, {});
        if (!QTest::qWaitFor([&] { return registryLists(connection, calendarUid); }, 30000)) {
            m_problem = QStringLiteral("the calendar store's registry did not list the test's calendar");
            return;
        }
        m_factory.start(factory, {});
        if (QFile::exists(books))
            m_books.start(books, {});
        if (!QTest::qWaitFor(
                [&] {
                    return owned(QStringLiteral("org.gnome.evolution.dataserver.Calendar"))
                        && (m_books.state() == QProcess::NotRunning
                            || owned(QStringLiteral("org.gnome.evolution.dataserver.AddressBook")));
                },
                30000)) {
            m_problem = QStringLiteral("the calendar store's services did not come up on the private bus");
        }
    }

    ~CalendarStore()
    {
        for (QProcess* process : { &m_books, &m_factory, &m_registry }) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
        for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it)
            qunsetenv(it.key());
    }

    // What this machine lacks for a store at all: the only reason to skip.
    QString missing() const { return m_missing; }
    // Why a store that could run did not come up: a broken fixture, which fails the test.
    QString problem() const { return m_problem; }
    bool isUp() const { return m_missing.isEmpty() && m_problem.isEmpty(); }

    // Ends the calendars' service (the registry stays), as a crash of the store would.
    void stopCalendars()
    {
        m_factory.kill();
        m_factory.waitForFinished(5000);
    }

private:
    // Whether the registry on `connection` holds a source with the id `uid`.
    static bool registryLists(const QDBusConnection& connection, const QString& uid)
    {
        using Interfaces = QMap<QString, QVariantMap>;
        using Objects = QMap<QDBusObjectPath, Interfaces>;
        qDBusRegisterMetaType<Interfaces>();
        qDBusRegisterMetaType<Objects>();
        const QStringList names = connection.interface()->registeredServiceNames().value();
        const auto service = std::find_if(names.begin(), names.end(), [](const QString& n) {
            return n.startsWith(QLatin1String("org.gnome.evolution.dataserver.Sources"));
        });
        if (service == names.end())
            return false;
        const QDBusReply<Objects> reply = connection.call(QDBusMessage::createMethodCall(*service,
            QStringLiteral("/org/gnome/evolution/dataserver/SourceManager"),
            QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects")));
        if (!reply.isValid())
            return false;
        const Objects objects = reply.value();
        return std::any_of(objects.cbegin(), objects.cend(), [&uid](const Interfaces& interfaces) {
            return interfaces.value(QStringLiteral("org.gnome.evolution.dataserver.Source"))
                       .value(QStringLiteral("UID"))
                       .toString()
                == uid;
        });
    }

    QTemporaryDir m_dir;
    PrivateBus m_bus;
    QMap<const char*, QString> m_environment;
    QProcess m_registry;
    QProcess m_factory;
    QProcess m_books;
    QString m_missing;
    QString m_problem;
};

} // namespace tarnwick::test
