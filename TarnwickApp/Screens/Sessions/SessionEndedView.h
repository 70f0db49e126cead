#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Shell/PopupHandle.h"

#include <QWidget>

namespace tarnwick {

class ConfirmPopupView;

// Tells how a session ended and how long its group was locked, or that it was too short to keep.
// "Done" closes the popup and shows the next waiting one.
class SessionEndedView final : public QWidget
{
    Q_OBJECT
public:
    SessionEndedView(const LockSession& session, PopupHandle popup, QWidget* parent = nullptr);

    ConfirmPopupView* popup() const { return m_popup; }

private:
    ConfirmPopupView* m_popup;
};

} // namespace tarnwick
