#pragma once

#include "TarnwickApp/Social/FriendsViewModel.h"

#include <QPointer>
#include <QScrollArea>

namespace tarnwick {

class Clock;
class ColumnView;
class RemoteImageLoader;
class TickSource;

// The Friends page: without a backend or an account it says why there are no friends; otherwise the
// first load's spinner, its error with Try Again, the list (banner with Add Friend and Invite Friends,
// the friends as cards, the incoming requests) or one friend's detail. It loads (unforced) each time it
// comes on screen.
class FriendsPageView final : public QScrollArea
{
    Q_OBJECT
public:
    FriendsPageView(FriendsViewModel& viewModel, RemoteImageLoader& images, TickSource& ticks,
        const Clock& clock, QWidget* parent = nullptr);

    void render(const FriendsViewModel::State& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeBody(const FriendsViewModel::State& state);
    QWidget* makeList(const FriendsViewModel::State& state);
    QWidget* makeDetail(const Friend& friendRecord, const std::vector<SocialSessionEntry>& sessions);

    FriendsViewModel& m_viewModel;
    RemoteImageLoader& m_images;
    TickSource& m_ticks;
    const Clock& m_clock;
    ColumnView* m_column;
    QWidget* m_body = nullptr;
    QPointer<QWidget> m_cards;
    std::optional<FriendsViewModel::State> m_shown;
};

} // namespace tarnwick
