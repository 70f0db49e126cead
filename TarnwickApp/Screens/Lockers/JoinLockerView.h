#pragma once

#include "TarnwickApp/Screens/Friends/CodeEntryPopup.h"
#include "TarnwickApp/Social/JoinLockerPopupViewModel.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

// The join-locker popup: a field for an invite code or link, then the locker's preview with Ask to
// Join, and the outcome or the reason it cannot be joined, with Try Another Code where that helps.
class JoinLockerView final : public QWidget
{
    Q_OBJECT
public:
    explicit JoinLockerView(JoinLockerPopupViewModel& viewModel, QWidget* parent = nullptr);

private:
    void render(const JoinLockerPopupViewModel::State& state);
    QWidget* makePage(const JoinLockerPopupViewModel::State& state);
    QWidget* previewRow(const LockerInvitePreview& preview, bool withSend);

    JoinLockerPopupViewModel& m_viewModel;
    CodeEntryPopup m_entry;
    QWidget* m_page = nullptr;
    bool m_built = false;
    std::optional<JoinLockerPopupViewModel::State> m_shown;
};

} // namespace tarnwick
