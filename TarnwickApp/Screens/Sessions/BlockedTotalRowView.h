#pragma once

#include "TarnwickApp/Sessions/BlockedTotals.h"

#include <QIcon>
#include <QWidget>

namespace tarnwick {

// One entry of the most-blocked list: its rank, the app's icon or a globe for a website, the name, how
// many sessions blocked it, and the minutes.
class BlockedTotalRowView final : public QWidget
{
    Q_OBJECT
public:
    // `appIcon` is the app's icon; a website ignores it.
    BlockedTotalRowView(int rank, const BlockedTotal& total, bool showsDivider, const QIcon& appIcon,
        QWidget* parent = nullptr);

    bool showsDivider() const { return m_showsDivider; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    bool m_showsDivider;
};

} // namespace tarnwick
