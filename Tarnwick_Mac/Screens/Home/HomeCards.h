#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace tarnwick {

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

} // namespace tarnwick
