/*
 * Lets the user pick an avatar and saves it. `choose` and `save` send state copies through
 * `apply`, which derives `canSave` by comparing the selection with `m_current`, the picture the
 * account is taken to have. A save suspends while the auth service works, and the popup may close
 * in the meantime.
 */
#include "TarnwickApp/Settings/EditProfilePictureViewModel.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/ErrorPopupContent.h"
#include "TarnwickAuth/ProfilePictureRules.h"

#include <QPointer>

namespace tarnwick {

EditProfilePictureViewModel::EditProfilePictureViewModel(
    AuthService& authService, PopupHandle popup, QObject* parent)
    : QObject(parent)
    , m_authService(authService)
    , m_popup(popup)
{
    if (authService.account())
        m_current = authService.account()->avatarPath;
    // An account without a picture shows the default one.
    if (m_current.isEmpty())
        m_current = ProfilePictureRules::defaultAvatarPath();
    State first;
    first.avatars = ProfilePictureRules::avatarPaths();
    first.selected = m_current;
    apply(first);
}

void EditProfilePictureViewModel::choose(const QString& avatar)
{
    // The selection is frozen during a save, so it still equals the avatar being sent when the
    // answer arrives.
    if (m_state.isLoading || !m_state.avatars.contains(avatar))
        return;
    State next = m_state;
    next.selected = avatar;
    apply(next);
}

void EditProfilePictureViewModel::submit()
{
    if (m_state.canSave)
        save();
}

void EditProfilePictureViewModel::cancel()
{
    if (!m_state.isLoading)
        m_popup.close();
}

QCoro::Task<> EditProfilePictureViewModel::save()
{
    // These locals live in the coroutine and outlast the model; after the wait, members are used
    // only once `self` has been checked.
    QPointer<EditProfilePictureViewModel> self(this);
    AuthService& auth = m_authService;
    const PopupHandle popup = m_popup;
    const QString avatar = m_state.selected;
    State busy = m_state;
    busy.isLoading = true;
    busy.error.reset();
    // This runs before the first suspension, so `canSave` is already false when `submit` returns
    // and a second press does nothing.
    apply(busy);
    std::exception_ptr failure;
    try {
        co_await auth.updateAvatar(avatar);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    State done = m_state;
    done.isLoading = false;
    // The selection still differs from `m_current` after a failure, so `canSave` becomes true
    // again and the user can retry.
    if (failure) {
        done.error = ErrorPopupContent::from(failure).message;
        apply(done);
        co_return;
    }
    // Set before `apply`, which then finds the selection equal to the current picture and keeps
    // `canSave` false.
    m_current = avatar;
    apply(done);
    popup.close();
}

void EditProfilePictureViewModel::apply(State next)
{
    next.canSave = !next.isLoading && next.selected != m_current;
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
