#pragma once

#include "TarnwickApp/Composition/FeatureFactories.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace tarnwick {

class AuthService;
class BrowserBridgeState;
class ContentViewModel;
class DependencyContainer;
class LinkHandlers;
class ViewManager;

// The program's launch without its windows: resolves, in a fixed order, the objects that must exist
// before the first window (which builds the whole graph), then wires the graph (AppAssembler::wire),
// and runs the start-up work that the earlier layers left to this place. Main thread.
class AppLaunch final : public QObject
{
    Q_OBJECT

public:
    // The scheme of the program's own addresses ("tarnwick-mac").
    static QString urlScheme();

    // Makes, in this order: the navigation state, the features' view-model factories (the tray window's
    // models' among them), the content view model, the session and time-limit presenters; then wires
    // the whole graph, which starts the analytics lifecycle.
    explicit AppLaunch(DependencyContainer& container, QObject* parent = nullptr);
    ~AppLaunch() override;

    ViewManager& viewManager() const { return m_viewManager; }
    ContentViewModel& contentViewModel() const { return *m_contentViewModel; }
    // Made once: the routes, the content model and the tray window build their models with them.
    const FeatureFactories& featureFactories() const { return m_featureFactories; }

    // Installs the browser host manifests beside `programPath` and opens the bridge's socket, so the
    // browser extensions can reach the tab blocker and the frontmost watcher. A socket that cannot be
    // opened is tried again in the background.
    void startBrowserBridge(const QString& programPath);
    // The bridge's listening state; none where the platform has no bridge.
    BrowserBridgeState* browserBridgeState();

    // Restores the backend's stored session, then runs the start-up handler: the local store, the
    // domain services (a running session is enforced again and its keeper armed), the network
    // monitor and the first authentication state. Runs once: the program starts it at launch, with or
    // without a window, and a later call (the main window's first appearance) waits for that run.
    QCoro::Task<> start();
    bool hasStarted() const { return m_state == State::started; }

    // An address of ours handed over by the desktop or by a second start goes to the feature that
    // registered for it (LinkHandlers); anything else only brings the window forward (the caller does
    // that).
    void handleUrl(const QUrl& url);

Q_SIGNALS:
    // The start-up handler has run.
    void started();

private:
    enum class State
    {
        idle,
        starting,
        started
    };

    QCoro::Task<> runStart();

    State m_state = State::idle;
    DependencyContainer& m_container;
    ViewManager& m_viewManager;
    FeatureFactories m_featureFactories;
    std::unique_ptr<ContentViewModel> m_contentViewModel;
    LinkHandlers& m_links;
    std::unique_ptr<BrowserBridgeState> m_bridgeState;
};

} // namespace tarnwick
