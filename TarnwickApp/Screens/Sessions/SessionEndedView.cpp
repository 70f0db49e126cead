#include "TarnwickApp/Screens/Sessions/SessionEndedView.h"

#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"

#include <QVBoxLayout>

namespace tarnwick {
namespace {

ConfirmPopupView::Content contentOf(const LockSession& session)
{
    ConfirmPopupView::Content content;
    content.image = ImageResources::Icons::pobbiHello;
    content.title = SessionTexts::endedTitle(session.outcome);
    // An ended session carries its end; the start stands in for a session handed over without one.
    content.subtitle = ComposedText { [session] {
        return SessionTexts::endedSubtitle(session, session.endTime.value_or(session.startTime));
    } };
    content.confirmText = ButtonLabels::done;
    content.offersCancel = false;
    content.escapeConfirms = true; // the summary only informs: Escape closes it like Done
    return content;
}

} // namespace

SessionEndedView::SessionEndedView(const LockSession& session, PopupHandle popup, QWidget* parent)
    : QWidget(parent)
    , m_popup(new ConfirmPopupView(contentOf(session), nullptr, this))
{
    setObjectName(SessionsIds::sessionEnded);
    setFocusProxy(m_popup);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_popup);
    connect(m_popup, &ConfirmPopupView::finished, this, [popup] { popup.close(); });
}

} // namespace tarnwick
