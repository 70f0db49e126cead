#pragma once

#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickCore/TickSource.h"

#include <QPointer>
#include <QScrollArea>
#include <functional>

namespace tarnwick {

class Clock;
class ColumnView;
class LockerDetailViewModel;
class RemoteImageLoader;

// The Lockers page: signed out, loading, a failed first load, or the banner with Create and Join over
// the card of the user's lockers; an open locker's detail takes the list's place.
class LockersPageView final : public QScrollArea
{
    Q_OBJECT
public:
    using CopyText = std::function<void(const QString&)>;

    LockersPageView(LockersViewModel& viewModel, RemoteImageLoader& images, TickSource& ticks,
        const Clock& clock, CopyText copy, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render(const LockersViewModel::State& state);
    QWidget* makeBody(const LockersViewModel::State& state);
    QWidget* makeList(const LockersViewModel::State& state);

    LockersViewModel& m_viewModel;
    RemoteImageLoader& m_images;
    TickSource& m_ticks;
    const Clock& m_clock;
    CopyText m_copy;
    ColumnView* m_column;
    QWidget* m_body = nullptr;
    std::optional<LockersViewModel::State> m_shown;
    // The detail model the detail body was built over: the same open locker keeps its body.
    QPointer<LockerDetailViewModel> m_shownDetail;
    bool m_rendered = false;
};

} // namespace tarnwick
