#include "Platform/Calendar/PluginCalendarReader.h"

#include "TestSupport/PrivateCalendarStore.h"
#include "TestSupport/TestSupport.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::platform;

namespace {

const QString kCalendarUid = QStringLiteral("tarnwick-test-calendar");

// A weekly event on three Mondays of March 2027, an all-day event, an event the user declined and a
// cancelled one, all in UTC.
const char* const kCalendarText = "BEGIN:VCALENDAR\r\n"
                                  "VERSION:2.0\r\n"
                                  "PRODID:-//Tarnwick//Test//EN\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:weekly\r\n"
                                  "DTSTAMP:20270101T000000Z\r\n"
                                  "DTSTART:20270301T090000Z\r\n"
                                  "DTEND:20270301T093000Z\r\n"
                                  "RRULE:FREQ=WEEKLY;COUNT=3\r\n"
                                  "SUMMARY:Standup\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:allday\r\n"
                                  "DTSTAMP:20270101T000000Z\r\n"
                                  "DTSTART;VALUE=DATE:20270303\r\n"
                                  "DTEND;VALUE=DATE:20270304\r\n"
                                  "SUMMARY:Holiday\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:declined\r\n"
                                  "DTSTAMP:20270101T000000Z\r\n"
                                  "DTSTART:20270302T140000Z\r\n"
                                  "DTEND:20270302T150000Z\r\n"
                                  "SUMMARY:Review\r\n"
                                  "ORGANIZER:mailto:boss@example.org\r\n"
                                  "ATTENDEE;PARTSTAT=ACCEPTED:mailto:boss@example.org\r\n"
                                  "ATTENDEE;PARTSTAT=DECLINED:mailto:Me@Example.org\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\n"
                                  "UID:cancelled\r\n"
                                  "DTSTAMP:20270101T000000Z\r\n"
                                  "DTSTART:20270304T100000Z\r\n"
                                  "DTEND:20270304T110000Z\r\n"
                                  "STATUS:CANCELLED\r\n"
                                  "SUMMARY:Called off\r\n"
                                  "END:VEVENT\r\n"
                                  "END:VCALENDAR\r\n";

QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2027, 3, day), QTime(hour, minute), QTimeZone::utc());
}

// Whether the calendar store's client library is mapped into this process.
bool storeLibraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libecal-");
}

} // namespace

TEST(PluginCalendarReaderTest, WithoutItsPluginAccessIsDeniedAsWithoutTheStore)
{
    QTemporaryDir dir;
    const QString notAPlugin
        = tarnwick::test::writeNonLibrary(dir, QString::fromLatin1(PluginCalendarReader::pluginFileName));
    ASSERT_FALSE(notAPlugin.isEmpty());
    const struct
    {
        const char* what;
        QStringList paths;
    } cases[] = {
        { "missing", { dir.filePath(QStringLiteral("missing/libtarnwick-calendar.so")) } },
        { "not a plugin", { notAPlugin } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PluginCalendarReader reader(c.paths);
        reader.startObserving();
        QSignalSpy changed(&reader, &CalendarReader::changed);
        EXPECT_EQ(test::run(reader.requestAccess()), CalendarAccess::denied);
        EXPECT_EQ(reader.currentAccess(), CalendarAccess::denied);
        EXPECT_FALSE(reader.isLoaded());
        EXPECT_TRUE(reader.calendars().isEmpty());
        const CalendarRead read = test::run(reader.events(utc(1, 0), utc(2, 0)));
        EXPECT_TRUE(read.events.isEmpty());
        EXPECT_FALSE(read.failed()) << "no access is not a failed read";
        reader.retryFailedCalendars();
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.size(), 1) << "the access that changed to denied is told once";
    }
    EXPECT_FALSE(storeLibraryMapped());
}

// Before the others: GLib keeps one session-bus connection while something holds it, and the plugin,
// once loaded, stays.
TEST(PluginCalendarReaderTest, WithoutTheStoreAccessIsDenied)
{
    // No session bus to reach at all. (A bus that goes away later would leave GLib's connection to it
    // behind for the next test.)
    QTemporaryDir dir;
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        (QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("none"))).toUtf8());
    PluginCalendarReader reader;
    // Following changes and listing calendars load nothing yet.
    reader.startObserving();
    EXPECT_EQ(reader.currentAccess(), CalendarAccess::notAsked);
    EXPECT_TRUE(reader.calendars().isEmpty());
    EXPECT_FALSE(reader.isLoaded());
    EXPECT_FALSE(storeLibraryMapped()) << "the program links the calendar store";
    EXPECT_EQ(test::run(reader.requestAccess()), CalendarAccess::denied);
    EXPECT_TRUE(reader.isLoaded()) << "the plugin did not load from the build tree";
    EXPECT_TRUE(storeLibraryMapped());
    EXPECT_TRUE(reader.calendars().isEmpty());
    const CalendarRead read = test::run(reader.events(utc(1, 0), utc(2, 0)));
    EXPECT_TRUE(read.events.isEmpty());
    EXPECT_FALSE(read.failed()) << "no access is not a failed read";
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Second, for the same reason: a session bus that takes the connection and never answers, as a hung
// store's bus would.
TEST(PluginCalendarReaderTest, TheStoreIsReachedOnlyWhenAskedAndAReaderGoneWhileAskingEnds)
{
    QTemporaryDir dir;
    QLocalServer silentBus;
    ASSERT_TRUE(silentBus.listen(dir.filePath(QStringLiteral("bus"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", (QStringLiteral("unix:path=") + silentBus.fullServerName()).toUtf8());

    auto reader = std::make_unique<PluginCalendarReader>();
    // Following changes is only a wish until something asks for events.
    reader->startObserving();
    QCoreApplication::processEvents();
    EXPECT_FALSE(silentBus.hasPendingConnections());
    EXPECT_EQ(reader->currentAccess(), CalendarAccess::notAsked);

    // Left waiting for the store's answer; it resumes into a gone reader and ends there.
    QCoro::Task<CalendarRead> pending = reader->events(utc(1, 0), utc(2, 0));
    ASSERT_TRUE(silentBus.waitForNewConnection(10000)) << "asking for events reaches the store";
    // How long the end takes is measured by bench/CalendarReaderEndBench.
    reader.reset();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// One store for both, as it takes long to come up.
TEST(PluginCalendarReaderTest, ReadsOccurrencesAllDayAndDeclinedEventsAndTellsWhichCalendarsFailed)
{
    const QString broken = QStringLiteral("tarnwick-test-broken");
    test::CalendarStore store(kCalendarUid, QStringLiteral("Team"), kCalendarText, broken);
    if (!store.missing().isEmpty())
        GTEST_SKIP() << store.missing().toStdString();
    ASSERT_TRUE(store.problem().isEmpty()) << store.problem().toStdString();

    PluginCalendarReader reader;
    ASSERT_EQ(test::run(reader.requestAccess()), CalendarAccess::granted)
        << "the store that came up was not opened";

    const QList<EventCalendar> calendars = reader.calendars();
    const auto team = std::find_if(
        calendars.begin(), calendars.end(), [](const EventCalendar& c) { return c.id == kCalendarUid; });
    ASSERT_NE(team, calendars.end());
    EXPECT_EQ(team->name, QStringLiteral("Team"));
    EXPECT_FALSE(team->account.isEmpty()); // the local account ("On This Computer")

    // (The store's own birthdays calendar may fail to open on a store this young; it has no events.)
    const CalendarRead read = test::run(reader.events(utc(1, 0), utc(29, 0)));
    EXPECT_FALSE(read.storeFailed);
    EXPECT_FALSE(read.failedCalendarIds.contains(kCalendarUid));
    const QList<CalendarEvent>& events = read.events;
    QStringList weekly;
    std::optional<CalendarEvent> allDay;
    std::optional<CalendarEvent> declined;
    for (const CalendarEvent& event : events) {
        EXPECT_EQ(event.calendarId, kCalendarUid);
        EXPECT_EQ(event.calendarName, QStringLiteral("Team"));
        EXPECT_NE(event.title, QStringLiteral("Called off"));
        if (event.title == QLatin1String("Standup"))
            weekly << event.id;
        else if (event.title == QLatin1String("Holiday"))
            allDay = event;
        else if (event.title == QLatin1String("Review"))
            declined = event;
    }
    ASSERT_EQ(weekly.size(), 3);
    EXPECT_EQ(QSet<QString>(weekly.begin(), weekly.end()).size(), 3);
    EXPECT_TRUE(
        weekly.contains(CalendarEvent::occurrenceId(kCalendarUid + QStringLiteral(":weekly"), utc(8, 9))));
    ASSERT_TRUE(allDay.has_value());
    EXPECT_TRUE(allDay->isAllDay);
    EXPECT_EQ(allDay->start, QDate(2027, 3, 3).startOfDay(QTimeZone::systemTimeZone()).toUTC());
    ASSERT_TRUE(declined.has_value());
    EXPECT_TRUE(declined->isDeclined);
    EXPECT_EQ(declined->start, utc(2, 14));
    EXPECT_EQ(declined->end, utc(2, 15));

    // A narrower range finds only what overlaps it; an empty one nothing.
    EXPECT_EQ(test::run(reader.events(utc(8, 9, 15), utc(8, 9, 20))).events.size(), 1);
    EXPECT_TRUE(test::run(reader.events(utc(8, 9), utc(8, 9))).events.isEmpty());
    // A range without events is read whole.
    const CalendarRead empty = test::run(reader.events(utc(20, 0), utc(21, 0)));
    EXPECT_TRUE(empty.events.isEmpty());
    EXPECT_FALSE(empty.storeFailed);
    EXPECT_FALSE(empty.failedCalendarIds.contains(kCalendarUid));

    // Reads waiting at the same time each get their own answer, and an answer never reaches a wait that
    // has already ended (ending a session refreshes the calendar twice at once).
    {
        QCoro::Task<CalendarRead> wide = reader.events(utc(1, 0), utc(29, 0));
        QCoro::Task<CalendarRead> narrow = reader.events(utc(8, 9, 15), utc(8, 9, 20));
        QCoro::Task<CalendarRead> none = reader.events(utc(20, 0), utc(21, 0));
        EXPECT_EQ(test::run(std::move(narrow)).events.size(), 1);
        EXPECT_EQ(test::run(std::move(wide)).events.size(), events.size());
        EXPECT_TRUE(test::run(std::move(none)).events.isEmpty());
        // Every answer has come by now; one queued for a wait that has ended is delivered here.
        test::processEvents();
    }

    // Letting go (the window closed) keeps what was known and ends the store's thread with the plugin's
    // reader; the next read reaches the store again.
    reader.letGo();
    EXPECT_FALSE(reader.isLoaded());
    EXPECT_EQ(reader.currentAccess(), CalendarAccess::granted);
    EXPECT_EQ(reader.calendars(), calendars);
    EXPECT_EQ(test::run(reader.events(utc(8, 9, 15), utc(8, 9, 20))).events.size(), 1);
    EXPECT_TRUE(reader.isLoaded());

    // A calendar that cannot be opened is named beside the events of the others.
    EXPECT_TRUE(std::any_of(
        calendars.cbegin(), calendars.cend(), [&](const EventCalendar& c) { return c.id == broken; }));
    EXPECT_TRUE(read.failedCalendarIds.contains(broken));
    EXPECT_TRUE(empty.failedCalendarIds.contains(broken));

    // The store's calendars go away under an open calendar: its read fails rather than coming back empty.
    store.stopCalendars();
    const CalendarRead afterwards = test::run(reader.events(utc(20, 0), utc(21, 0)));
    EXPECT_TRUE(afterwards.events.isEmpty());
    EXPECT_TRUE(afterwards.failedCalendarIds.contains(kCalendarUid));
}
