/*
 * Tracks edits to a locker's name and description and runs the injected update and delete actions.
 * Changes to the state go through update(), which derives the validity, hasChanges and canSave
 * flags from the texts. save() and deleteLocker() share whileLoading(), which keeps isLoading
 * raised while the action runs.
 */
#include "TarnwickSocial/EditLockerViewModel.h"

#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickSocial/Attempt.h"

#include <QPointer>

namespace tarnwick {

EditLockerViewModel::EditLockerViewModel(
    const Locker& locker, UpdateAction updateLocker, DeleteAction deleteLocker, QObject* parent)
    : QObject(parent)
    , m_update(std::move(updateLocker))
    , m_delete(std::move(deleteLocker))
    , m_lockerId(locker.id)
    , m_initialName(locker.name)
    , m_initialDescription(locker.description)
{
    State initial;
    initial.name = locker.name;
    initial.description = locker.description;
    // Going through update() sets the validity flags from the start; hasChanges and canSave come
    // out false because the texts equal the initial ones.
    update(std::move(initial));
}

void EditLockerViewModel::setName(const QString& name)
{
    State next = m_state;
    next.name = name;
    update(std::move(next));
}

void EditLockerViewModel::setDescription(const QString& description)
{
    State next = m_state;
    next.description = description;
    update(std::move(next));
}

QCoro::Task<> EditLockerViewModel::save()
{
    if (!m_state.canSave)
        co_return;
    const UpdateLockerDto record { m_lockerId, m_state.name, m_state.description };
    co_await whileLoading([this, record] { return m_update(record); });
}

QCoro::Task<> EditLockerViewModel::deleteLocker()
{
    const DeleteLockerDto record { m_lockerId };
    // The lambda holds its own copy of record, since this function returns while the task may
    // still be running.
    return whileLoading([this, record] { return m_delete(record); });
}

QCoro::Task<> EditLockerViewModel::whileLoading(std::function<QCoro::Task<>()> send)
{
    QPointer<EditLockerViewModel> self(this);
    setLoading(true);
    // attempt() holds the failure back so that the flag is lowered before the error is rethrown.
    const Attempt<void> sent = co_await attempt(send());
    if (self)
        setLoading(false);
    if (sent.failure)
        std::rethrow_exception(sent.failure);
}

void EditLockerViewModel::setLoading(bool loading)
{
    State next = m_state;
    next.isLoading = loading;
    update(std::move(next));
}

void EditLockerViewModel::update(State next)
{
    next.isNameValid = LockerRules::isValidName(next.name);
    next.isDescriptionValid = LockerRules::isValidDescription(next.description);
    // Composed and decomposed spellings count as equal: "é" retyped as "e" plus a combining accent
    // leaves hasChanges false.
    const auto canonical = [](const QString& text) { return text.normalized(QString::NormalizationForm_C); };
    next.hasChanges = canonical(next.name) != canonical(m_initialName)
        || canonical(next.description) != canonical(m_initialDescription);
    next.canSave = next.hasChanges && next.isNameValid && next.isDescriptionValid;
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

} // namespace tarnwick
