#pragma once

#include "TarnwickApp/Packs/PacksSessionViewModel.h"

#include <QObject>

namespace tarnwick {

class ViewManager;

// What the packs page shows: the sign-in card while nobody is signed in, otherwise the packs session's
// spinner, error or web view. It mints a new session each time the page comes on screen with an account
// signed in, and when an account signs in while it shows. Main thread.
class PacksPageViewModel final : public QObject
{
    Q_OBJECT

public:
    enum class Shown
    {
        signedOut,
        loading,
        ready,
        failed
    };

    struct State
    {
        Shown shown = Shown::signedOut;
        std::shared_ptr<webview::WebSession> session;
        // Failed: the error's message.
        QString errorMessage;
        bool operator==(const State&) const = default;
    };

    // What the page shows for a sign-in state and a session state; signed out wins over any session.
    static State stateFor(bool signedIn, const PacksSessionViewModel::State& session);

    PacksPageViewModel(
        PacksSessionViewModel& session, bool signedIn, ViewManager& viewManager, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    // Whether an account is signed in; a sign-in while the page shows mints a session.
    void setSignedIn(bool signedIn);
    // The page came on screen or went away.
    void setShown(bool shown);
    void signIn();
    // Try Again: a new session, when someone is signed in.
    void retry();

Q_SIGNALS:
    void stateChanged(const tarnwick::PacksPageViewModel::State& state);

private:
    void refresh();
    void startLoad();

    PacksSessionViewModel& m_session;
    ViewManager& m_viewManager;
    State m_state;
    bool m_shown = false;
    bool m_signedIn = false;
    // The session's state belongs to an earlier showing or account until this page starts a load, so a
    // web view of another account's session is never made.
    bool m_stale = true;
};

} // namespace tarnwick
