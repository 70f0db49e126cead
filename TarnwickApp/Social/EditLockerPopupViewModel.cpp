/*
 * Passes edits to the form's model and ties the end of a save to the popup's fate. A save that
 * succeeds dismisses the popup, a failed one puts the error sheet in its place, and a cancelled
 * one leaves the popups alone. Closing by hand is refused while a save runs.
 */
#include "TarnwickApp/Social/EditLockerPopupViewModel.h"

#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/DetailedError.h"

#include <QPointer>

namespace tarnwick {

EditLockerPopupViewModel::EditLockerPopupViewModel(
    std::unique_ptr<EditLockerViewModel> form, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_form(std::move(form))
    , m_viewManager(viewManager)
{
    connect(m_form.get(), &EditLockerViewModel::stateChanged, this,
        [this] { Q_EMIT stateChanged(m_form->state()); });
}

EditLockerPopupViewModel::~EditLockerPopupViewModel() = default;

void EditLockerPopupViewModel::setName(const QString& name)
{
    m_form->setName(name);
}

void EditLockerPopupViewModel::setDescription(const QString& description)
{
    m_form->setDescription(description);
}

QCoro::Task<> EditLockerPopupViewModel::save()
{
    if (!m_form->state().canSave || m_form->state().isLoading)
        co_return;
    QPointer<EditLockerPopupViewModel> self(this);
    // Copied out of the object before the wait, because the member cannot be read once this popup
    // is deleted. The view manager itself must outlive the save.
    ViewManager* viewManager = &m_viewManager;
    std::exception_ptr failure;
    try {
        co_await m_form->save();
    } catch (...) {
        failure = std::current_exception();
    }
    if (isCancellationError(failure))
        co_return;
    // A failure is shown even when the popup is gone. A success then dismisses nothing, as
    // dismissPopup() would close whichever popup is on screen by that time.
    if (failure)
        viewManager->present(AppPopup::errorSheet(failure), true);
    else if (self)
        viewManager->dismissPopup();
}

void EditLockerPopupViewModel::submit()
{
    save();
}

void EditLockerPopupViewModel::close()
{
    if (!m_form->state().isLoading)
        m_viewManager.dismissPopup();
}

} // namespace tarnwick
