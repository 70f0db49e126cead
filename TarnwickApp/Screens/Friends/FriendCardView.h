#pragma once

#include "TarnwickCore/Social/Friend.h"
#include "TarnwickCore/TickSource.h"

#include <QAbstractButton>
#include <memory>

class QGraphicsOpacityEffect;

namespace tarnwick {

class Capsule;
class Clock;
class FriendAvatarView;
class LivePulseModifier;
class RemoteImageLoader;
class ThemeIconView;
class ThemedLabel;

// A friend as a card: the round avatar inside a ring that says whether the friend has a session today
// (pulsing while it runs), the username and a one-line status with the session's kind and length. A
// running length follows the shared tick, only while the card is shown. Clicking anywhere on it, or
// Space/Return with focus, is its action (`clicked`). The friends page and the home page show it.
class FriendCardView final : public QAbstractButton
{
    Q_OBJECT
public:
    FriendCardView(const Friend& friendRecord, RemoteImageLoader& images, TickSource& ticks,
        const Clock& clock, QWidget* parent = nullptr);
    ~FriendCardView() override;

    void setFriend(const Friend& friendRecord);
    const Friend& friendRecord() const { return m_friend; }
    bool isRingShown() const;
    bool isPulsing() const;
    QString statusText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void render();
    void updateDuration();

    Friend m_friend;
    TickSource& m_ticks;
    std::unique_ptr<TickSource::Subscription> m_tick;
    QWidget* m_ring;
    LivePulseModifier* m_pulse;
    FriendAvatarView* m_avatar;
    ThemedLabel* m_name;
    ThemedLabel* m_none;
    QWidget* m_pill;
    ThemeIconView* m_typeIcon = nullptr;
    Capsule* m_duration;
    QGraphicsOpacityEffect* m_hoverDim;
};

} // namespace tarnwick
