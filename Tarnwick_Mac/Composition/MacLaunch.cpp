#include "Tarnwick_Mac/Composition/MacLaunch.h"

#include "BackendClient/AuthClient.h"
#include "BackendClient/BackendClient.h"
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Browser/HostManifestInstaller.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Composition/ContentViewModel.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/Composition/MacAssembler.h"
#include "Tarnwick_Mac/Factories/SessionsViewModelFactory.h"
#include "Tarnwick_Mac/MacLog.h"
#include "Tarnwick_Mac/Presenters/SessionPresenter.h"
#include "Tarnwick_Mac/Presenters/TimeLimitPresenter.h"
#include "Tarnwick_Mac/Shell/BrowserBridgeServerState.h"
#include "Tarnwick_Mac/Shell/FeatureFlags.h"
#include "Tarnwick_Mac/Shell/StartUpHandler.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/Social/FriendInviteAddress.h"
#include "Tarnwick_Mac/Social/LockerInviteAddress.h"
#include "Tarnwick_Mac/Social/SocialPopups.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace tarnwick {

namespace {

ContentViewModel& resolveContent(DependencyContainer& container)
{
    // The navigation state first: the content view model and the graph behind it present through it.
    container.resolve<ViewManager>();
    return container.resolve<ContentViewModel>();
}

} // namespace

QUrl MacLaunch::authCallbackURL()
{
    static const QUrl url(QStringLiteral("tarnwick-mac://auth-callback"));
    return url;
}

QString MacLaunch::urlScheme()
{
    return QStringLiteral("tarnwick-mac");
}

MacLaunch::MacLaunch(DependencyContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_viewManager(container.resolve<ViewManager>())
    , m_contentViewModel(resolveContent(container))
{
    // The sessions factory of the menu bar's model, then the presenters of the floating panels, which no
    // screen asks for: they must listen before the start-up work restores a running session, whose knocks
    // must show.
    container.resolve<SessionsViewModelFactory>();
    container.resolve<SessionPresenter>();
    container.resolve<TimeLimitPresenter>();
    // The graph is built; it is connected in one step before anything starts.
    MacAssembler::wire(container);
}

MacLaunch::~MacLaunch() = default;

void MacLaunch::startBrowserBridge(const QString& programPath)
{
    platform::HostManifestInstaller installer = platform::HostManifestInstaller::forCurrentUser();
    installer.hostExecutable = QFileInfo(programPath)
                                   .absoluteDir()
                                   .filePath(QString::fromLatin1(platform::bridge::hostExecutableName));
    const platform::HostManifestInstaller::Report report = installer.install();
    for (const QString& failure : report.failed)
        qCWarning(lcMac).noquote() << "A browser host manifest could not be written:" << failure;

    m_container.resolve<platform::BrowserBridgeServer>().start();
}

BrowserBridgeState* MacLaunch::browserBridgeState()
{
    if (!m_bridgeState && m_container.isRegistered<platform::BrowserBridgeServer>())
        m_bridgeState = std::make_unique<BrowserBridgeServerState>(
            m_container.resolve<platform::BrowserBridgeServer>());
    return m_bridgeState.get();
}

QCoro::Task<> MacLaunch::start()
{
    switch (m_state) {
    case State::started:
        co_return;
    case State::starting:
        co_await qCoro(this, &MacLaunch::started);
        co_return;
    case State::idle:
        break;
    }
    m_state = State::starting;
    co_await runStart();
}

QCoro::Task<> MacLaunch::runStart()
{
    QPointer<MacLaunch> self(this);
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

void MacLaunch::handleUrl(const QUrl& url)
{
    // One invite popup at a time: the latest address takes the place of an earlier one.
    const QStringList invites { SocialPopups::Id::addFriend, SocialPopups::Id::joinLocker };
    if (const auto invite = friendInviteText(url, urlScheme())) {
        m_viewManager.presentInPlaceOf(SocialPopups::addFriend(*invite), invites);
        return;
    }
    if (const auto invite = lockerInviteText(url, urlScheme())) {
        m_viewManager.presentInPlaceOf(SocialPopups::joinLocker(*invite), invites);
        return;
    }
    if (url.scheme() != urlScheme() || url.host() != authCallbackURL().host())
        return;
    if (!m_container.resolve<FeatureFlags>().accountServiceConfigured) {
        // No backend to finish a sign-in with: the address came from elsewhere or from an older build.
        qCInfo(lcMac) << "Ignoring a sign-in callback: this build has no account service configured";
        return;
    }
    QPointer<AuthService> auth(&m_container.resolve<AuthService>());
    [](QPointer<AuthService> auth, QUrl url) -> QCoro::Task<> {
        try {
            if (auth)
                co_await auth->handleCallbackURL(std::move(url));
        } catch (...) {
            // The sign-in screen that started the browser sign-in shows its failure; nothing else to do.
            qCWarning(lcMac) << "A sign-in callback could not be completed";
        }
    }(auth, url);
}

} // namespace tarnwick
