/*
 * Merges two sources into one yes-or-no answer about a tray. X11Watch follows the owner of the
 * tray selection over its own X connection, while D-Bus signals tell of the status-notifier
 * watcher changing hands and of hosts joining or leaving it. Both merely trigger askAgain(), which
 * works out the present state afresh and emits presenceChanged() when it differs from the last
 * answer. The constructor asks once itself, so isPresent() is valid before an owner can connect to
 * the signal.
 */
#include "Platform/Tray/DesktopTrayHost.h"

#include "Platform/PlatformLog.h"

#include <QDBusAbstractInterface>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QSocketNotifier>
#include <cstdlib>
#include <xcb/xcb.h>

namespace tarnwick::platform {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// QDBusAbstractInterface relays the watcher's signals to these once something connects to them.
class StatusNotifierWatcherProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    StatusNotifierWatcherProxy(const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface(watcherService, QStringLiteral("/StatusNotifierWatcher"),
            "org.kde.StatusNotifierWatcher", bus, parent)
    { }

Q_SIGNALS:
    // The names are those of the D-Bus signals, since QDBusAbstractInterface subscribes by the
    // name of the Qt signal.
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();
};

} // namespace

// The tray manager's selection on a connection of its own: a manager announces itself with a MANAGER
// message to the root window, and leaves when its window is destroyed.
class DesktopTrayHost::X11Watch final : public QObject
{
public:
    X11Watch(const QByteArray& display, std::function<void()> changed)
        : m_changed(std::move(changed))
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
        // xcb_connect returns an object even on failure, and it still has to be disconnected to be
        // freed. With m_connection null and no owner, hasManager() stays false.
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // The default screen comes from the display name: ":0.1" gives screen 1, so one step here
        // and the selection _NET_SYSTEM_TRAY_S1 below.
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem == 0)
            return;
        const xcb_window_t root = screens.data->root;
        m_selection = atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber));
        m_manager = atom("MANAGER");
        // MANAGER messages go to clients that select StructureNotify on the root window. Selecting
        // it before followOwner() asks for the owner means a manager that arrives in between is
        // still noticed.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        followOwner();
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &X11Watch::readEvents);
        // Waiting for the replies above may have moved events from the socket into xcb's queue,
        // where the notifier cannot see them.
        readEvents();
    }

    ~X11Watch() override
    {
        // The notifier watches the connection's descriptor, so it goes before the connection
        // closes it.
        delete m_notifier;
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool hasManager() const { return m_owner != XCB_WINDOW_NONE; }

private:
    xcb_atom_t atom(const QByteArray& name)
    {
        // The 0 asks the server to create a missing atom, so the names can be compared even if no
        // tray manager has run yet.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return value;
    }

    void followOwner()
    {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr);
        m_owner = reply ? reply->owner : XCB_WINDOW_NONE;
        std::free(reply);
        if (m_owner != XCB_WINDOW_NONE) {
            // Without this the owner's DestroyNotify would not arrive. The request has no reply
            // that is waited for, so the flush below is what sends it.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, m_owner, XCB_CW_EVENT_MASK, &mask);
        }
        xcb_flush(m_connection);
    }

    void readEvents()
    {
        // Waiting for a reply queues the events that came before it; they are read here too.
        bool changed = true;
        while (changed) {
            changed = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                // The top bit marks an event sent by another client, as MANAGER messages are: 161
                // & 0x7f is 33, XCB_CLIENT_MESSAGE.
                switch (event->response_type & 0x7f) {
                case XCB_CLIENT_MESSAGE: {
                    const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                    // The second data word of a MANAGER message names the selection taken, so
                    // managers of other selections or screens are passed over.
                    changed |= message->type == m_manager && message->format == 32
                        && message->data.data32[1] == m_selection;
                    break;
                }
                case XCB_DESTROY_NOTIFY:
                    // Once a new manager has taken over, the end of the old one's window no longer
                    // matches m_owner and is ignored.
                    changed |= reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == m_owner
                        && m_owner != XCB_WINDOW_NONE;
                    break;
                default:
                    break;
                }
                std::free(event);
            }
            // The descriptor of a broken connection stays readable, so the notifier would fire
            // without end if left enabled. From here on the X11 side reports no manager.
            if (xcb_connection_has_error(m_connection)) {
                qCWarning(lcPlatform) << "Lost the X connection that follows the tray";
                m_notifier->setEnabled(false);
                m_owner = XCB_WINDOW_NONE;
                m_changed();
                return;
            }
            if (changed) {
                followOwner();
                m_changed();
            }
        }
    }

    std::function<void()> m_changed;
    xcb_connection_t* m_connection = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_manager = XCB_ATOM_NONE;
    xcb_window_t m_owner = XCB_WINDOW_NONE;
};

DesktopTrayHost::DesktopTrayHost(std::function<bool()> toolkitShowsTray, Options options, QObject* parent)
    : TrayHost(parent)
    , m_toolkitShowsTray(std::move(toolkitShowsTray))
    , m_bus(options.bus)
{
    if (m_bus.isConnected()) {
        auto* watcher
            = new QDBusServiceWatcher(watcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DesktopTrayHost::askAgain);
        // Hosts can come and go while the watcher keeps its name, which the owner change above
        // would not show.
        auto* proxy = new StatusNotifierWatcherProxy(m_bus, this);
        connect(proxy, &StatusNotifierWatcherProxy::StatusNotifierHostRegistered, this,
            &DesktopTrayHost::askAgain);
        connect(proxy, &StatusNotifierWatcherProxy::StatusNotifierHostUnregistered, this,
            &DesktopTrayHost::askAgain);
    }
    if (options.watchX11)
        m_x11 = std::make_unique<X11Watch>(options.display, [this] { askAgain(); });
    // X11Watch may call askAgain() from its constructor, while m_x11 is still null; this call is
    // the first sure to see its manager.
    askAgain();
}

DesktopTrayHost::~DesktopTrayHost() = default;

void DesktopTrayHost::askAgain()
{
    // Not the toolkit's answer for the X11 tray alone: it may not have seen the manager go yet.
    const bool watcherRuns = m_bus.isConnected() && m_bus.interface()->isServiceRegistered(watcherService);
    // The toolkit is asked only while the watcher runs and no X11 manager is known. With neither,
    // the answer is no, even if the toolkit would still say yes.
    const bool present = (m_x11 && m_x11->hasManager()) || (watcherRuns && m_toolkitShowsTray());
    // Many events leave the answer as it was, such as one of two hosts leaving. m_present starts
    // false, so a start without a tray emits nothing.
    if (present == m_present)
        return;
    m_present = present;
    qCInfo(lcPlatform) << (present ? "A tray is shown" : "No tray is shown");
    Q_EMIT presenceChanged(present);
}

} // namespace tarnwick::platform

#include "DesktopTrayHost.moc"
