#pragma once

#include "TarnwickApp/Home/HomeViewModel.h"

#include <QAbstractButton>
#include <QWidget>

namespace tarnwick {

class Clock;
class LivePulseDot;
class ThemedLabel;

// "You're offline": a caution-coloured line at the top of Home while there is no network.
class HomeOfflineBanner final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeOfflineBanner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The schedule that runs next: its group and when it starts; the whole row is one button.
class NextScheduleRowView final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit NextScheduleRowView(QWidget* parent = nullptr);

    void setSchedule(const QString& groupName, const QString& start);
    QString scheduleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_schedule;
};

// The number of waiting requests beside a card's title, on a capsule; past 99 it reads "99+", while its
// tooltip and accessible name give the whole sentence with the exact count. One button.
class RequestCountBadgeView final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RequestCountBadgeView(QWidget* parent = nullptr);

    void setCount(int count, const QString& label);
    static QString countText(int count);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_text;
};

// One locker on Home: its icon, how many of it are in a session now (when known and any), its name and
// its size. The whole card is one button.
class HomeLockerCardView final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int cardWidth = 170;

    HomeLockerCardView(const HomeViewModel::LockerCard& card, const Clock& clock, QWidget* parent = nullptr);

    const QUuid& lockerId() const { return m_id; }
    bool showsLiveCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUuid m_id;
    QWidget* m_live = nullptr;
};

} // namespace tarnwick
