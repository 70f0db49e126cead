#pragma once

#include "TarnwickSocial/LockerInviteViewModel.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace tarnwick {

class PopupSheet;

// A locker's invitation card, for its admin: the invite code and link, each with a Copy button that
// shows "Copied" once used, and resetting the code after a confirmation popup over the window, with Reset
// busy while it runs. Placeholder rows while the code loads; only the error's words when no code can be
// loaded. Asks for the code each time it is shown without one.
class LockerInviteCardView final : public QWidget
{
    Q_OBJECT
public:
    enum class Copied
    {
        nothing,
        code,
        link
    };
    using CopyText = std::function<void(const QString&)>;

    LockerInviteCardView(LockerInviteViewModel& viewModel, CopyText copy, QWidget* parent = nullptr);
    ~LockerInviteCardView() override;

    Copied copied() const { return m_copied; }
    bool showsResetConfirmation() const { return !m_resetConfirmation.isNull(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* makeRows(const QString& code, const QString& link, bool resetFailed, bool resetting);
    QWidget* makePlaceholders();
    void copy(Copied item, const QString& text);
    void presentResetConfirmation();
    void confirmReset();

    LockerInviteViewModel& m_viewModel;
    CopyText m_copy;
    QWidget* m_body = nullptr;
    Copied m_copied = Copied::nothing;
    QPointer<PopupSheet> m_resetConfirmation;
};

} // namespace tarnwick
