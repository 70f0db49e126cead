#include "TarnwickApp/Composition/AppLaunch.h"

#include "BackendClient/AuthClient.h"
#include "BackendClient/BackendClient.h"
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Browser/HostManifestInstaller.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Composition/AppAssembler.h"
#include "TarnwickApp/Composition/ContentViewModel.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Presenters/SessionPresenter.h"
#include "TarnwickApp/Presenters/TimeLimitPresenter.h"
#include "TarnwickApp/Shell/BrowserBridgeServerState.h"
#include "TarnwickApp/Shell/LinkHandlers.h"
#include "TarnwickApp/Shell/StartUpHandler.h"
#include "TarnwickApp/Shell/ViewManager.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace tarnwick {

QString AppLaunch::urlScheme()
{
    return QStringLiteral("tarnwick-mac");
}

AppLaunch::AppLaunch(DependencyContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    // The navigation state first: the factories, the content view model and the graph behind them
    // present through it.
    , m_viewManager(container.resolve<ViewManager>())
    , m_featureFactories(makeFeatureFactories(container))
    , m_contentViewModel(std::make_unique<ContentViewModel>(
          *m_featureFactories.auth, m_featureFactories.views->clock, m_featureFactories.views->timers))
    , m_links(container.resolve<LinkHandlers>())
{
    // The presenters of the floating panels, which no screen asks for: they must listen before the
    // start-up work restores a running session, whose knocks must show.
    container.resolve<SessionPresenter>();
    container.resolve<TimeLimitPresenter>();
    // The graph is built; it is connected in one step before anything starts.
    AppAssembler::wire(container);
}

AppLaunch::~AppLaunch() = default;

void AppLaunch::startBrowserBridge(const QString& programPath)
{
    platform::HostManifestInstaller installer = platform::HostManifestInstaller::forCurrentUser();
    installer.hostExecutable = QFileInfo(programPath)
                                   .absoluteDir()
                                   .filePath(QString::fromLatin1(platform::bridge::hostExecutableName));
    const platform::HostManifestInstaller::Report report = installer.install();
    for (const QString& failure : report.failed)
        qCWarning(lcApp).noquote() << "A browser host manifest could not be written:" << failure;

    m_container.resolve<platform::BrowserBridgeServer>().start();
}

BrowserBridgeState* AppLaunch::browserBridgeState()
{
    if (!m_bridgeState && m_container.isRegistered<platform::BrowserBridgeServer>())
        m_bridgeState = std::make_unique<BrowserBridgeServerState>(
            m_container.resolve<platform::BrowserBridgeServer>());
    return m_bridgeState.get();
}

QCoro::Task<> AppLaunch::start()
{
    switch (m_state) {
    case State::started:
        co_return;
    case State::starting:
        co_await qCoro(this, &AppLaunch::started);
        co_return;
    case State::idle:
        break;
    }
    m_state = State::starting;
    co_await runStart();
}

QCoro::Task<> AppLaunch::runStart()
{
    QPointer<AppLaunch> self(this);
    // Shared: the client must stay alive across the read of the secret store.
    const std::shared_ptr<backend::BackendClient> client
        = m_container.resolve<std::shared_ptr<backend::BackendClient>>();
    co_await client->auth().restoreSession();
    if (!self)
        co_return;
    StartUpHandler& handler = m_container.resolve<StartUpHandler>();
    co_await handler.start();
    if (!self)
        co_return;
    m_state = State::started;
    Q_EMIT started();
}

void AppLaunch::handleUrl(const QUrl& url)
{
    m_links.handle(url);
}

} // namespace tarnwick
