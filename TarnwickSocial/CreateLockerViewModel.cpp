/*
 * Keeps the popup's state and runs the injected create action. Each setter copies the state,
 * changes one field and hands the copy to update(), which recomputes isFormValid and emits
 * stateChanged() if anything differs. create() moves the page from loading to summary or error.
 */
#include "TarnwickSocial/CreateLockerViewModel.h"

#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickSocial/Attempt.h"

#include <QPointer>

namespace tarnwick {

bool CreateLockerViewPage::operator==(const CreateLockerViewPage& other) const
{
    if (kind != other.kind || kind == Kind::error)
        return false;
    return kind != Kind::summary || createdLocker == other.createdLocker;
}

CreateLockerViewModel::CreateLockerViewModel(bool canCreate, CreateAction createLockerAction, QObject* parent)
    : QObject(parent)
    , m_create(std::move(createLockerAction))
{
    m_state.currentView = CreateLockerViewPage::of(
        canCreate ? CreateLockerViewPage::Kind::creation : CreateLockerViewPage::Kind::cantCreate);
}

void CreateLockerViewModel::setLockerName(const QString& name)
{
    State next = m_state;
    next.lockerName = name;
    update(std::move(next));
}

void CreateLockerViewModel::setLockerDescription(const QString& description)
{
    State next = m_state;
    next.lockerDescription = description;
    update(std::move(next));
}

void CreateLockerViewModel::setCurrentView(const CreateLockerViewPage& page)
{
    State next = m_state;
    next.currentView = page;
    update(std::move(next));
}

QCoro::Task<> CreateLockerViewModel::create()
{
    QPointer<CreateLockerViewModel> self(this);
    setCurrentView(CreateLockerViewPage::of(CreateLockerViewPage::Kind::loading));
    const CreateLockerDto record { m_state.lockerName, m_state.lockerDescription };
    const Attempt<Locker> answer = co_await attempt(m_create(record));
    const std::exception_ptr& failure = answer.failure;
    const std::optional<Locker>& locker = answer.value;
    // With the model gone no member may be touched, but a caller still awaiting gets the failure.
    if (!self) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    if (failure) {
        setCurrentView(CreateLockerViewPage::failed(failure));
        std::rethrow_exception(failure);
    }
    State next = m_state;
    next.createdLocker = *locker;
    // The locker is stored before the page changes, so a listener that sees the summary page
    // already finds createdLocker set.
    update(next);
    setCurrentView(CreateLockerViewPage::summary(*locker));
}

void CreateLockerViewModel::update(State next)
{
    next.isFormValid = LockerRules::isValidName(next.lockerName)
        && LockerRules::isValidDescription(next.lockerDescription);
    // Error pages never compare equal, so while one is shown even an unchanged text gets past this
    // test and emits.
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

} // namespace tarnwick
