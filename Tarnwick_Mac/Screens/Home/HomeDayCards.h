#pragma once

#include "Tarnwick_Mac/Home/HomeViewModel.h"

#include <QAbstractButton>
#include <QWidget>

namespace tarnwick {

class ThemedLabel;

// One limit that counts today: its group, today's status and the usage bar. The whole row is one
// button (to the limits page).
class HomeLimitRowView final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HomeLimitRowView(const HomeViewModel::LimitRow& row, QWidget* parent = nullptr);

    const QUuid& limitId() const { return m_id; }
    bool showsBar() const { return m_showsBar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUuid m_id;
    bool m_showsBar = false;
};

// "Today's limits": a card of the limits that count today, the number beyond them, or a line saying
// none does.
class HomeLimitsCardView final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeLimitsCardView(QWidget* parent = nullptr);

    void setLimits(const QList<HomeViewModel::LimitRow>& rows, int more);

Q_SIGNALS:
    void openRequested();

private:
    QWidget* m_body;
    QList<HomeViewModel::LimitRow> m_shown;
    int m_shownMore = -1;
};

// The berry bush at a glance, on a card like the day's others: the headline, a hint and its stage. The
// card's body is one button (to the berries page).
class HomeGardenCardView final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeGardenCardView(QWidget* parent = nullptr);

    void setGarden(const HomeViewModel::GardenCard& garden);
    QAbstractButton* button() const { return m_button; }
    QString headlineText() const;
    QString hintText() const;

Q_SIGNALS:
    void openRequested();

private:
    QAbstractButton* m_button;
    ThemedLabel* m_headline;
    ThemedLabel* m_hint;
    ThemedLabel* m_stage;
};

} // namespace tarnwick
