#pragma once

#include "TarnwickApp/Shell/PopupHandle.h"

#include <QCoroTask>
#include <QObject>

namespace tarnwick {

class AuthService;

// The sign-out confirmation: signs out and closes itself, or gives way to the error popup when the
// sign-out fails. What the sign-out clears is the account service's. One per showing. Main thread.
class SignOutConfirmationViewModel final : public QObject
{
    Q_OBJECT
public:
    SignOutConfirmationViewModel(
        AuthService& authService, ViewManager& viewManager, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }

public Q_SLOTS:
    void confirm();
    void cancel();

public:
    // Never throws.
    QCoro::Task<> signOut();

Q_SIGNALS:
    void isLoadingChanged(bool loading);

private:
    void setLoading(bool loading);

    AuthService& m_authService;
    ViewManager& m_viewManager;
    bool m_isLoading = false;
};

} // namespace tarnwick
