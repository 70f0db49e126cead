#pragma once

#include "Tarnwick_Mac/Home/HomeViewModel.h"

#include <QAbstractButton>
#include <QUuid>
#include <QWidget>
#include <optional>

namespace tarnwick {

class ActiveSessionCardView;
class HomeOfflineBanner;
class NextScheduleRowView;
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

// The Home page: the guest card, the running session or a greeting with the first steps, and today's
// sessions.
class HomePageView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ringSize = 112;
    static constexpr int ringWidth = 8;

    explicit HomePageView(HomeViewModel& viewModel, QWidget* parent = nullptr);

    void render(const HomeViewModel::State& state);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void renderSessionArea(const HomeViewModel::State& state);
    void renderToday(const HomeViewModel::State& state);
    void applyTheme();

    HomeViewModel& m_viewModel;
    QWidget* m_column = nullptr;
    HomeOfflineBanner* m_offline = nullptr;
    HomeGuestCard* m_guest = nullptr;
    NextScheduleRowView* m_nextSchedule = nullptr;
    QWidget* m_sessionArea = nullptr;
    QWidget* m_banner = nullptr;
    ActiveSessionCardView* m_card = nullptr;
    std::optional<QUuid> m_shownSessionId;
    bool m_sessionAreaRendered = false;
    QString m_shownGreeting;
    ThemedLabel* m_total = nullptr;
    QWidget* m_todayRows = nullptr;
    std::optional<HomeViewModel::State> m_shownToday;
};

} // namespace tarnwick
