#include "TarnwickApp/Account/AccountLinks.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/SignInViewModel.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Shell/LinkHandlers.h"

#include <QCoroTask>
#include <QPointer>

namespace tarnwick {

namespace {

QCoro::Task<> finishSignIn(QPointer<AuthService> auth, QUrl url)
{
    try {
        if (auth)
            co_await auth->handleCallbackURL(std::move(url));
    } catch (...) {
        // The sign-in screen that started the browser sign-in shows its failure; nothing else to do.
        qCWarning(lcApp) << "A sign-in callback could not be completed";
    }
}

} // namespace

void registerAccountLinks(LinkHandlers& links, AuthService& auth, bool accountServiceConfigured)
{
    links.add([auth = QPointer<AuthService>(&auth), accountServiceConfigured](const QUrl& url) {
        if (url.host() != SignInViewModel::authCallbackURL.host())
            return false;
        if (!accountServiceConfigured) {
            // No backend to finish a sign-in with: the address came from elsewhere or from an older build.
            qCInfo(lcApp) << "Ignoring a sign-in callback: this build has no account service configured";
            return true;
        }
        finishSignIn(auth, url);
        return true;
    });
}

} // namespace tarnwick
