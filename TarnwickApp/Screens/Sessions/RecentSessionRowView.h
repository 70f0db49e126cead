#pragma once

#include "TarnwickApp/Sessions/SessionsViewModel.h"

#include <QWidget>

namespace tarnwick {

class ThemedLabel;

// The row of an ended session: the group, when it started and how long it ran, and how it ended.
// It takes the keyboard focus, so the list can be read row by row.
class RecentSessionRowView final : public QWidget
{
    Q_OBJECT
public:
    explicit RecentSessionRowView(const SessionsViewModel::RecentRow& row, QWidget* parent = nullptr);

    ThemedLabel* outcomeLabel() const { return m_outcome; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_outcome;
};

} // namespace tarnwick
