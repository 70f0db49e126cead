#pragma once

#include "Tarnwick_Mac/Sessions/LockSession.h"

#include <QDateTime>
#include <QWidget>

namespace tarnwick {

class ThemedLabel;

// The row of an ended session: the group, when it started and how long it ran, and how it ended.
class RecentSessionRowView final : public QWidget
{
    Q_OBJECT
public:
    // `now` measures a session that has not ended.
    RecentSessionRowView(const LockSession& session, bool showsDivider, bool showsDay, const QDateTime& now,
        QWidget* parent = nullptr);

    ThemedLabel* outcomeLabel() const { return m_outcome; }

private:
    ThemedLabel* m_outcome;
};

} // namespace tarnwick
