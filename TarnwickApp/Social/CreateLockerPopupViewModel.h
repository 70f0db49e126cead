#pragma once

#include "TarnwickSocial/CreateLockerViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

namespace tarnwick {

class LockerInviteViewModel;

// The create-locker popup: the form and its pages (from CreateLockerViewModel), the invite card's model
// once the locker exists, and the popup's ways out. Creating cannot be sent twice, and an answer that
// comes after the popup closed touches nothing.
class CreateLockerPopupViewModel final : public QObject
{
    Q_OBJECT
public:
    using MakeInvite = std::function<std::unique_ptr<LockerInviteViewModel>(const QUuid& lockerId)>;

    struct State
    {
        CreateLockerViewModel::State form;
        bool hasInvite = false;
        bool operator==(const State&) const = default;
    };

    CreateLockerPopupViewModel(std::unique_ptr<CreateLockerViewModel> form, MakeInvite makeInvite,
        std::function<void()> onClose, std::function<void(const Locker&)> onOpenLocker,
        QObject* parent = nullptr);
    ~CreateLockerPopupViewModel() override;

    const State& state() const { return m_state; }
    LockerInviteViewModel* inviteViewModel() const { return m_invite.get(); }
    QCoro::Task<> create();

public Q_SLOTS:
    void setName(const QString& name);
    void setDescription(const QString& description);
    void submit();
    void tryAgain();
    void close();
    void openLocker();

Q_SIGNALS:
    void stateChanged(const tarnwick::CreateLockerPopupViewModel::State& state);

private:
    void refresh();

    std::unique_ptr<CreateLockerViewModel> m_form;
    MakeInvite m_makeInvite;
    std::function<void()> m_onClose;
    std::function<void(const Locker&)> m_onOpenLocker;
    std::unique_ptr<LockerInviteViewModel> m_invite;
    State m_state;
};

} // namespace tarnwick
