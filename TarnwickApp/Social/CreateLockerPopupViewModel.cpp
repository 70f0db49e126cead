/*
 * Leads the popup from the form through creating the locker to its invite card. The form's model
 * owns the pages and the texts, and the methods here check its current page before they act. Its
 * changes arrive in refresh(), which adds the invite model and passes on one combined state.
 */
#include "TarnwickApp/Social/CreateLockerPopupViewModel.h"

#include "TarnwickSocial/LockerInviteViewModel.h"

#include <QPointer>

namespace tarnwick {

using PageKind = CreateLockerViewPage::Kind;

CreateLockerPopupViewModel::CreateLockerPopupViewModel(std::unique_ptr<CreateLockerViewModel> form,
    MakeInvite makeInvite, std::function<void()> onClose, std::function<void(const Locker&)> onOpenLocker,
    QObject* parent)
    : QObject(parent)
    , m_form(std::move(form))
    , m_makeInvite(std::move(makeInvite))
    , m_onClose(std::move(onClose))
    , m_onOpenLocker(std::move(onOpenLocker))
{
    connect(m_form.get(), &CreateLockerViewModel::stateChanged, this, &CreateLockerPopupViewModel::refresh);
    m_state = { m_form->state(), false };
}

CreateLockerPopupViewModel::~CreateLockerPopupViewModel() = default;

void CreateLockerPopupViewModel::refresh()
{
    const std::optional<Locker>& created = m_form->state().createdLocker;
    // Made once per popup, as soon as the locker exists.
    if (created && !m_invite && m_makeInvite)
        m_invite = m_makeInvite(created->id);
    // Built after the invite is made, so the state that first carries the created locker already
    // says hasInvite, and a view told of it finds inviteViewModel() set.
    State next { m_form->state(), m_invite != nullptr };
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

void CreateLockerPopupViewModel::setName(const QString& name)
{
    m_form->setLockerName(name);
}

void CreateLockerPopupViewModel::setDescription(const QString& description)
{
    m_form->setLockerDescription(description);
}

QCoro::Task<> CreateLockerPopupViewModel::create()
{
    const CreateLockerViewModel::State& form = m_form->state();
    // Once the form has left its creation page, a second call ends here, which keeps a double
    // click from sending twice.
    if (!form.isFormValid || form.currentView.kind != PageKind::creation)
        co_return;
    try {
        // Nothing of this object is used after the wait, so the popup may be gone when the answer
        // comes.
        co_await m_form->create();
    } catch (...) {
        // The form's model shows the failure as its error page.
    }
}

void CreateLockerPopupViewModel::submit()
{
    // The task is dropped on purpose: a QCoro task starts at the call and runs on without its
    // handle.
    create();
}

void CreateLockerPopupViewModel::tryAgain()
{
    // Only the error page leads back, so a stray call cannot take a created locker's page back to
    // the form.
    if (m_form->state().currentView.kind == PageKind::error)
        m_form->setCurrentView(CreateLockerViewPage::of(PageKind::creation));
}

void CreateLockerPopupViewModel::close()
{
    // Nothing leaves while the locker is being made.
    if (m_form->state().currentView.kind != PageKind::loading && m_onClose)
        m_onClose();
}

void CreateLockerPopupViewModel::openLocker()
{
    // Empty until creating has succeeded; until then there is nothing to open.
    const std::optional<Locker>& created = m_form->state().createdLocker;
    if (created && m_onOpenLocker)
        m_onOpenLocker(*created);
}

} // namespace tarnwick
