#pragma once

#include "TarnwickApp/Home/HomeViewModel.h"

#include <QAbstractButton>
#include <QUuid>
#include <QWidget>
#include <optional>

namespace tarnwick {

class ActiveSessionCardView;
class Clock;
class HomeOfflineBanner;
class MotionSlot;
class NextScheduleRowView;
class RemoteImageLoader;
class RequestCountBadgeView;
class ThemedLabel;

// The card that invites a guest to sign in: the whole card is one button.
class HomeGuestCard final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HomeGuestCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
};

// The Home page: the guest card, the running session or a greeting with the first steps, today's
// sessions and, signed in, the friends and lockers; today and the social cards sit side by side where
// the width allows.
class HomePageView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ringSize = 112;
    static constexpr int ringWidth = 8;
    static constexpr int twoColumnWidth = 1000;
    static constexpr int itemWidth = 170;

    HomePageView(HomeViewModel& viewModel, RemoteImageLoader& images, TickSource& ticks, const Clock& clock,
        QWidget* parent = nullptr);

    void render(const HomeViewModel::State& state);
    // A notice of the program's own (the desktop watch notice), above everything else on the page.
    void addNotice(QWidget* notice);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void renderSessionArea(const HomeViewModel::State& state);
    void renderToday(const HomeViewModel::State& state);
    void renderSocial(const HomeViewModel::State& state);
    void applyTheme();

    HomeViewModel& m_viewModel;
    RemoteImageLoader& m_images;
    TickSource& m_ticks;
    const Clock& m_clock;
    QWidget* m_column = nullptr;
    // Offline, the banner fades in at the top and out again, the page sliding along.
    MotionSlot* m_offline = nullptr;
    HomeGuestCard* m_guest = nullptr;
    NextScheduleRowView* m_nextSchedule = nullptr;
    // The greeting or the running session's card, swapped with a fade-and-rise keyed on the session.
    MotionSlot* m_sessionArea = nullptr;
    QWidget* m_banner = nullptr;
    ActiveSessionCardView* m_card = nullptr;
    std::optional<QUuid> m_shownSessionId;
    bool m_sessionAreaRendered = false;
    QString m_shownGreeting;
    ThemedLabel* m_total = nullptr;
    QWidget* m_todayRows = nullptr;
    std::optional<HomeViewModel::State> m_shownToday;
    bool m_shownSocialButtons = false;
    QWidget* m_socialDivider = nullptr;
    QWidget* m_social = nullptr;
    RequestCountBadgeView* m_friendsBadge = nullptr;
    QWidget* m_friendsBody = nullptr;
    RequestCountBadgeView* m_lockersBadge = nullptr;
    QWidget* m_lockersBody = nullptr;
    std::optional<HomeViewModel::State> m_shownSocial;
};

} // namespace tarnwick
