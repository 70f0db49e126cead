#pragma once

#include "TarnwickApp/Shell/PopupHandle.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick {

class AuthService;

// The profile-picture popup: one of the built-in avatars, saved through the account service. One per
// showing. Main thread.
class EditProfilePictureViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        QStringList avatars; // in the picker's order
        QString selected;
        bool isLoading = false;
        std::optional<QString> error; // the last save's failure, until the next save starts
        bool canSave = false; // a different avatar is chosen and nothing runs
        bool operator==(const State&) const = default;
    };

    EditProfilePictureViewModel(AuthService& authService, PopupHandle popup, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void choose(const QString& avatar);
    void submit();
    void cancel();

public:
    // Never throws; a closed popup's late answer is dropped.
    QCoro::Task<> save();

Q_SIGNALS:
    void stateChanged(const tarnwick::EditProfilePictureViewModel::State& state);

private:
    void apply(State next);

    AuthService& m_authService;
    PopupHandle m_popup;
    QString m_current;
    State m_state;
};

} // namespace tarnwick
