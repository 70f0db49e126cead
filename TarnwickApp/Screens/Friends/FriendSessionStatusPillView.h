#pragma once

#include "TarnwickApp/Social/FriendSessionStatus.h"
#include "TarnwickCore/Social/SocialSessionEntry.h"
#include "TarnwickCore/TickSource.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace tarnwick {

class ThemeIconView;
class ThemedLabel;

// A session's status of today in words on the session-timer gradient: the kind's icon, "ongoing ..." or
// "finished ..." and the length, or "no sessions today yet". It keeps its ideal size and never cuts its
// text. A running length follows the shared tick, only while the pill is shown. The locker member rows
// show it.
class FriendSessionStatusPillView final : public QWidget
{
    Q_OBJECT
public:
    FriendSessionStatusPillView(
        std::optional<SocialSessionEntry> session, TickSource& ticks, QWidget* parent = nullptr);
    ~FriendSessionStatusPillView() override;

    // Derives the status again, at the tick source's now.
    void setSession(std::optional<SocialSessionEntry> session);
    const std::optional<FriendSessionStatus>& status() const { return m_status; }
    // What the pill reads: the label and the length, or the text without a status.
    QString text() const;
    bool isTicking() const { return m_tick->isShown(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void render();
    void updateLength();
    void applyTheme();

    std::optional<SocialSessionEntry> m_session;
    TickSource& m_ticks;
    std::unique_ptr<TickSource::Subscription> m_tick;
    std::optional<FriendSessionStatus> m_status;
    ThemeIconView* m_icon = nullptr;
    ThemedLabel* m_label;
    ThemedLabel* m_length;
};

} // namespace tarnwick
