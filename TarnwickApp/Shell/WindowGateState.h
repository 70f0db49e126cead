#pragma once

#include <QObject>

namespace tarnwick {

// What the main window's gate follows: whether the first authentication state is known, and whether
// the first-run onboarding is finished. The composition binds it to the account service and the
// onboarding model; tests set it directly.
class WindowGateState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool hasResolvedInitialAuthState() const = 0;
    // True while there is no onboarding to show.
    virtual bool isOnboardingFinished() const = 0;

Q_SIGNALS:
    void hasResolvedInitialAuthStateChanged(bool resolved);
    void isOnboardingFinishedChanged(bool finished);
};

} // namespace tarnwick
