// The tray host of a Linux desktop against a stand-in tray manager on a private X server and a
// stand-in status-notifier watcher on a private bus.
#include "Platform/Tray/DesktopTrayHost.h"

#include "Platform/testing/XvfbDesktopTest.h"
#include "TestSupport/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace tarnwick::platform {
namespace {

// What a panel's tray does: takes the screen's tray selection with a window of its own and says so to
// every client; destroying the window gives it up.
class StandInTrayManager
{
public:
    // xcb_connect() hands back a connection object even when connecting fails, so the constructor
    // cannot tell; isOpen() has to be asked before start().
    explicit StandInTrayManager(const QString& display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    { }
    ~StandInTrayManager() { xcb_disconnect(m_connection); }

    bool isOpen() const { return !xcb_connection_has_error(m_connection); }

    // Creates the window, takes the selection and then announces it, in that order, so a client
    // that reacts to the MANAGER message finds the selection already owned. It may be called again
    // after stop(), because each call generates a new window id.
    void start()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        // The window only has to exist to own the selection, so it is never mapped.
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // The trailing 0 is the screen number and matches the root taken above, which belongs to
        // the first screen of the setup.
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(m_connection, m_window, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        // Format 32 makes the server treat the data as 32-bit values: time, selection atom and
        // owner window. The last two of the five stay zero.
        message.format = 32;
        message.window = screen->root;
        message.type = atom("MANAGER");
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = selection;
        message.data.data32[2] = m_window;
        // The event mask sends this to the clients that selected structure events on the root
        // window.
        xcb_send_event(m_connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
        // xcb buffers requests; without the flush the announcement could stay in this process
        // while the test waits for it.
        xcb_flush(m_connection);
    }

    // The server clears a selection when its owner window is destroyed, so no separate release is
    // needed. The connection stays open for another start().
    void stop()
    {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

private:
    // Creates the atom if no client has done so yet and blocks for the reply. A failed request
    // yields XCB_ATOM_NONE.
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return value;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

class DesktopTrayHostTest : public XvfbDesktopTest
{
protected:
    DesktopTrayHostTest() { windowManager = XvfbDesktop::WindowManager::none; }
};

TEST_F(DesktopTrayHostTest, ATrayManagerThatStartsOrLeavesLaterIsFollowed)
{
    if (!desktopReady())
        return;
    StandInTrayManager manager(desktop->displayName());
    ASSERT_TRUE(manager.isOpen());
    DesktopTrayHost::Options options;
    // No connection was opened under this name, so the object is disconnected and a tray can be
    // noticed through X11 alone.
    options.bus = QDBusConnection(QStringLiteral("none"));
    options.display = desktop->displayName().toLocal8Bit();
    DesktopTrayHost host([] { return false; }, options);
    QSignalSpy changes(&host, &TrayHost::presenceChanged);
    EXPECT_FALSE(host.isPresent());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first manager" : "a restarted one");
        manager.start();
        ASSERT_TRUE(test::waitUntil([&] { return host.isPresent(); }));
        manager.stop();
        ASSERT_TRUE(test::waitUntil([&] { return !host.isPresent(); }));
    }
    // Two rounds of start and stop give true, false, true, false. Repeating a signal without a
    // change of state would raise the count.
    ASSERT_EQ(changes.count(), 4);
    EXPECT_EQ(changes.at(0).at(0).toBool(), true);
    EXPECT_EQ(changes.at(1).at(0).toBool(), false);
}

TEST_F(DesktopTrayHostTest, AStatusNotifierWatcherCountsWhileItRunsAndTheToolkitShowsItsItems)
{
    test::PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "no dbus-daemon";
    // The watcher and the host use separate connections to one bus, so the host learns of the name
    // as it would from another program.
    QDBusConnection watcher = bus.connect(QStringLiteral("watcher"));
    DesktopTrayHost::Options options;
    options.bus = bus.connect(QStringLiteral("program"));
    options.watchX11 = false;
    bool toolkitShowsTray = true;
    int asked = 0;
    // The callback captures by reference, so the test can change the answer and count the
    // questions after the host is built.
    DesktopTrayHost host(
        [&] {
            ++asked;
            return toolkitShowsTray;
        },
        options);
    EXPECT_FALSE(host.isPresent());

    const QString name = QStringLiteral("org.kde.StatusNotifierWatcher");
    ASSERT_TRUE(watcher.registerService(name));
    EXPECT_TRUE(test::waitUntil([&] { return host.isPresent(); }));
    ASSERT_TRUE(watcher.unregisterService(name));
    EXPECT_TRUE(test::waitUntil([&] { return !host.isPresent(); }));

    // A watcher the toolkit will not speak to is no tray.
    toolkitShowsTray = false;
    QSignalSpy changes(&host, &TrayHost::presenceChanged);
    // Waiting for another question shows that the host has noticed the service. Without it, the
    // absence checked below could merely mean that the news had not arrived.
    const int before = asked;
    ASSERT_TRUE(watcher.registerService(name));
    ASSERT_TRUE(test::waitUntil([&] { return asked > before; }));
    EXPECT_FALSE(host.isPresent());
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
} // namespace tarnwick::platform
