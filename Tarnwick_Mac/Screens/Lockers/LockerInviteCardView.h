#pragma once

#include "TarnwickSocial/LockerInviteViewModel.h"

#include <QWidget>
#include <functional>

namespace tarnwick {

// A locker's invitation card, for its admin: the invite code and link, each with a Copy button that
// shows "Copied" once used, and resetting the code after an inline confirmation, with Reset busy while
// it runs. Placeholder rows while the code loads; only the error's words when no code can be loaded.
// Asks for the code each time it is shown without one.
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

    Copied copied() const { return m_copied; }
    bool showsResetConfirmation() const { return m_confirmingReset; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* makeRows(const QString& code, const QString& link, bool resetFailed, bool resetting);
    QWidget* makePlaceholders();
    void copy(Copied item, const QString& text);
    void confirmReset();

    LockerInviteViewModel& m_viewModel;
    CopyText m_copy;
    QWidget* m_body = nullptr;
    Copied m_copied = Copied::nothing;
    bool m_confirmingReset = false;
};

} // namespace tarnwick
