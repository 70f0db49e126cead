/*
 * Passes calendar requests on to a reader made by a plugin, which is loaded only when access or
 * events are first asked for. reader() makes one attempt and remembers it, so a failed load reads
 * as denied access from then on. letGo() drops the reader but keeps its last access and calendars,
 * which are answered until the next request loads it again.
 */
#include "Platform/Calendar/PluginCalendarReader.h"

#include "Platform/Calendar/CalendarReaderPlugin.h"
#include "Platform/PlatformLog.h"
#include "TarnwickCore/ProgramPlugin.h"

namespace tarnwick::platform {

QStringList PluginCalendarReader::defaultPluginPaths()
{
    return programPluginPaths(QString::fromLatin1(pluginFileName));
}

PluginCalendarReader::PluginCalendarReader(QStringList pluginPaths, QObject* parent)
    : CalendarReader(parent)
    , m_pluginPaths(std::move(pluginPaths))
{ }

PluginCalendarReader::~PluginCalendarReader() = default;

CalendarReader* PluginCalendarReader::reader()
{
    if (m_tried)
        return m_reader.get();
    m_tried = true;
    QString failure;
    auto* plugin = loadProgramPluginAs<CalendarReaderPlugin>(m_pluginPaths, "calendar", &failure);
    if (plugin)
        m_reader = plugin->makeReader();
    if (!m_reader) {
        qCWarning(lcPlatform).noquote()
            << "The calendar store cannot be reached; calendars stay hidden:" << failure;
        // Access went from not asked to denied; told from the event loop, as the store's answer would be.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT changed(); }, Qt::QueuedConnection);
        return nullptr;
    }
    connect(m_reader.get(), &CalendarReader::changed, this, &CalendarReader::changed);
    // Observing may have been asked for before there was a reader; it is passed on now.
    if (m_observing)
        m_reader->startObserving();
    return m_reader.get();
}

CalendarAccess PluginCalendarReader::currentAccess() const
{
    if (m_reader)
        return m_reader->currentAccess();
    // Tried and still without a reader means the load failed. Untried gives notAsked, or what
    // letGo() saved.
    return m_tried ? CalendarAccess::denied : m_lastAccess;
}

QCoro::Task<CalendarAccess> PluginCalendarReader::requestAccess()
{
    CalendarReader* loaded = reader();
    if (!loaded)
        co_return CalendarAccess::denied;
    // The plugin's reader answers `notAsked` when it is gone while asking; nothing of this is touched after.
    co_return co_await loaded->requestAccess();
}

QList<EventCalendar> PluginCalendarReader::calendars() const
{
    return m_reader ? m_reader->calendars() : m_lastCalendars;
}

QCoro::Task<CalendarRead> PluginCalendarReader::events(QDateTime start, QDateTime end)
{
    // Checked before reader(), so an empty or reversed range does not load the plugin.
    if (end <= start)
        co_return CalendarRead {};
    CalendarReader* loaded = reader();
    if (!loaded)
        co_return CalendarRead {}; // no access: nothing read, and not a failed read
    co_return co_await loaded->events(std::move(start), std::move(end));
}

void PluginCalendarReader::retryFailedCalendars()
{
    if (m_reader)
        m_reader->retryFailedCalendars();
}

void PluginCalendarReader::startObserving()
{
    m_observing = true;
    if (m_reader)
        m_reader->startObserving();
}

void PluginCalendarReader::letGo()
{
    if (!m_reader)
        return;
    // Both are read before the reader is destroyed, as it is their only source.
    m_lastAccess = m_reader->currentAccess();
    m_lastCalendars = m_reader->calendars();
    disconnect(m_reader.get(), nullptr, this, nullptr);
    m_reader.reset();
    // Lets reader() load again. m_observing is kept, so the next reader is told to observe as
    // well.
    m_tried = false;
}

} // namespace tarnwick::platform
