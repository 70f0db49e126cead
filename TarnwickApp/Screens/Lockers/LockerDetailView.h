#pragma once

#include "TarnwickApp/Social/LockerDetailViewModel.h"
#include "TarnwickCore/TickSource.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace tarnwick {

class Clock;
class ColumnView;
class LockerInviteCardView;
class RemoteImageLoader;

// One locker's page: back to the list, Edit for the admin, the name and description on the brand
// card, then (once loaded) the invite card and join requests for the admin, the members, and Leave or
// Disband. An open member's detail takes the whole page's place until the user goes back.
class LockerDetailView final : public QWidget
{
    Q_OBJECT
public:
    using CopyText = std::function<void(const QString&)>;

    LockerDetailView(LockerDetailViewModel& viewModel, RemoteImageLoader& images, TickSource& ticks,
        const Clock& clock, CopyText copy, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render(const LockerDetailViewModel::State& state);
    QWidget* makeLockerPage(const LockerDetailViewModel::State& state);
    QWidget* makeSections(const LockerDetailViewModel::State& state);
    QWidget* makeMemberDetail(const LockerDetailViewModel::State& state);

    LockerDetailViewModel& m_viewModel;
    RemoteImageLoader& m_images;
    TickSource& m_ticks;
    const Clock& m_clock;
    CopyText m_copy;
    QWidget* m_body = nullptr;
    // One card for the page's locker, moved from body to body: what the user did with it (Copied, an
    // open reset confirmation) outlives the redraws a change of the locker brings.
    QPointer<LockerInviteCardView> m_inviteCard;
    std::optional<LockerDetailViewModel::State> m_shown;
};

} // namespace tarnwick
