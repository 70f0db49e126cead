/*
 * Edits the account's username and saves it in two backend steps: ask whether the name is taken,
 * then update it. Each change passes through `apply`, which derives validity, the message under
 * the field and `canSave` from the other fields. The state is marked busy before the first
 * request, and the model is checked for survival after each wait.
 */
#include "TarnwickApp/Settings/EditUsernameViewModel.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickApp/Shell/ErrorPopupContent.h"
#include "TarnwickAuth/UsernameRules.h"

#include <QPointer>

namespace tarnwick {

EditUsernameViewModel::EditUsernameViewModel(AuthService& authService, PopupHandle popup, QObject* parent)
    : QObject(parent)
    , m_authService(authService)
    , m_popup(popup)
{
    State first;
    if (authService.account()) {
        m_accountUsername = authService.account()->username;
        first.username = *m_accountUsername;
    }
    apply(first);
    // Applying the unchanged state resolves the message again in the new language. A stored
    // failure keeps its wording, since it is held as finished text.
    connect(
        &LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] { apply(m_state); });
}

void EditUsernameViewModel::setUsername(const QString& username)
{
    State next = m_state;
    next.username = username;
    apply(next);
}

void EditUsernameViewModel::submit()
{
    if (m_state.canSave)
        save();
}

void EditUsernameViewModel::cancel()
{
    if (!m_state.isLoading)
        m_popup.close();
}

QCoro::Task<> EditUsernameViewModel::save()
{
    // The backend counts the account's own name as held, so an unchanged name must not reach it.
    if (m_accountUsername == m_state.username) {
        m_popup.close();
        co_return;
    }
    QPointer<EditUsernameViewModel> self(this);
    AuthService& auth = m_authService;
    const PopupHandle popup = m_popup;
    // Both requests use this copy, so the name checked is the name saved even if the field is
    // edited during the wait.
    const QString name = m_state.username;
    State busy = m_state;
    busy.isLoading = true;
    busy.error.reset();
    busy.showUsernameTaken = false;
    apply(busy);

    std::exception_ptr failure;
    bool taken = false;
    try {
        taken = co_await auth.isUsernameTaken(name);
        // If the popup closed during the check, the update is never sent. Once sent, closing the
        // popup no longer stops it.
        if (!taken && self)
            co_await auth.updateUsername(name);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    State done = m_state;
    done.isLoading = false;
    if (failure) {
        done.error = ErrorPopupContent::from(failure).message;
    } else if (taken) {
        done.showUsernameTaken = true;
    } else {
        apply(done);
        popup.close();
        co_return;
    }
    apply(done);
}

void EditUsernameViewModel::apply(State next)
{
    next.isValid = UsernameRules::isValid(next.username);
    // The order sets the priority: the length rule hides "taken", and "taken" hides a failure.
    if (!next.isValid)
        next.message = SettingsTexts::usernameLength.resolve().arg(
            QString::number(UsernameRules::minLength), QString::number(UsernameRules::maxLength));
    else if (next.showUsernameTaken)
        next.message = SettingsTexts::usernameTaken.resolve();
    else if (next.error)
        next.message = *next.error;
    else
        next.message.clear();
    // Neither "taken" nor a failure blocks saving, so the same name can be tried again.
    next.canSave = next.isValid && !next.isLoading;
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
