#pragma once

#include "TarnwickApp/Shell/PopupHandle.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace tarnwick {

class AuthService;

// The username popup: the length rule checked as the user types, the backend asked whether the name
// is taken only on save, the change saved through the account service. One per showing. Main thread.
class EditUsernameViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        QString username;
        bool isValid = false;
        bool isLoading = false;
        bool showUsernameTaken = false;
        std::optional<QString> error; // the last save's failure, until the next save starts
        // What shows under the field: the length rule, "taken", or the failure; empty for nothing.
        QString message;
        bool canSave = false;
        bool operator==(const State&) const = default;
    };

    EditUsernameViewModel(AuthService& authService, PopupHandle popup, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void setUsername(const QString& username);
    // Save (or Return in the field): ignored while the name breaks the rule or a save runs.
    void submit();
    void cancel();

public:
    // Checks availability, saves, and closes the popup. Never throws; a closed popup's late answer is
    // dropped.
    QCoro::Task<> save();

Q_SIGNALS:
    void stateChanged(const tarnwick::EditUsernameViewModel::State& state);

private:
    void apply(State next);

    AuthService& m_authService;
    PopupHandle m_popup;
    // The signed-in account's name when the popup opened.
    std::optional<QString> m_accountUsername;
    State m_state;
};

} // namespace tarnwick
