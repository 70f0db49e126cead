#pragma once

#include "BackendClient/AuthApi.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickAuth/AuthRepository.h"
#include "TarnwickAuth/WalletLinkError.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <exception>
#include <memory>
#include <optional>

namespace tarnwick {

// AuthRepository over the backend's authentication service. The browser sign-in opens the
// authorise address in the user's browser and completes when the callback address comes back
// through handleCallbackURL with the pending sign-in's state.
class AuthRepositorySupabase final : public SupabaseRepository, public AuthRepository
{
public:
    static constexpr const char* browserProvider = "apple";
    static constexpr const char* browserScopes = "name email";

    // `auth` and `browser` must outlive the repository.
    AuthRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase, backend::AuthApi& auth,
        platform::UrlOpener& browser, std::optional<QUrl> resetPasswordRedirectURL = std::nullopt);
    ~AuthRepositorySupabase() override;

    // The service's error code turned into its AuthError case; any other failure unchanged.
    static std::exception_ptr mapAuthError(const std::exception_ptr& error);

    std::optional<QUuid> currentUserId() const override;
    std::optional<QString> currentUserLanguage() const override;
    QCoro::Task<> listenToAuthStateChanges() override;
    void setListener(AuthRepositoryListener* listener) override { m_listener = listener; }
    QCoro::Task<> refreshSession() override;
    QCoro::Task<> validateSession() override;
    QCoro::Task<> signIn(QString email, QString password) override;
    QCoro::Task<> verifyEmailCode(QString email, QString code) override;
    QCoro::Task<> signInWithApple(QString identityToken) override;
    QCoro::Task<> signInWithOAuth(QUrl callbackURL) override;
    void cancelBrowserSignIn() override;
    QCoro::Task<> signOut() override;
    QCoro::Task<> signOutLocally() override;
    QCoro::Task<> signUp(CreateAccountDto account) override;
    QCoro::Task<> linkApple(QString identityToken) override;
    QCoro::Task<> unlinkApple() override;
    QCoro::Task<> resetPassword(QString email) override;
    QCoro::Task<> resendConfirmation(QString email) override;
    QCoro::Task<> updatePassword(QString newPassword) override;
    QCoro::Task<> updateLanguage(AppLanguage language) override;
    QCoro::Task<> handleCallbackURL(QUrl url) override;
    QCoro::Task<QList<LinkedAuthAccount>> fetchLinkedAccounts() override;
    QCoro::Task<> redeemWalletLink(QString message, QString signature) override;

private:
    backend::AuthApi& m_auth;
    platform::UrlOpener& m_browser;
    std::optional<QUrl> m_resetPasswordRedirectURL;
    AuthRepositoryListener* m_listener = nullptr;
    // Lets the listening loop notice that the repository has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The wallet-link error for a failure reply of the "link-crypto" function.
WalletLinkError walletLinkErrorForResponse(int status, const std::optional<QString>& errorText);

} // namespace tarnwick
