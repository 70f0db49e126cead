#pragma once

#include "TarnwickCore/AppGroupBlockingType.h"

#include <QWidget>

class QLabel;

namespace tarnwick {

class SegmentedTrack;

// The blocking mode of an app group: Block on the left, Allow on the right, on a 52-point track, with a
// two-line explanation of the chosen mode under it.
class AppGroupModeSelectorView final : public QWidget
{
    Q_OBJECT
public:
    explicit AppGroupModeSelectorView(AppGroupBlockingType selected, QWidget* parent = nullptr);

    AppGroupBlockingType selectedMode() const { return m_selected; }
    void setSelectedMode(AppGroupBlockingType mode);
    QString descriptionText() const;
    SegmentedTrack* track() const { return m_track; }

    static constexpr int trackHeight = 52;

Q_SIGNALS:
    void selectedModeChanged(tarnwick::AppGroupBlockingType mode);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(AppGroupBlockingType mode, bool animate);
    void retranslate();
    void updateDescription();
    void applyTheme();
    void reserveDescriptionHeight();
    static QString descriptionOf(AppGroupBlockingType mode);

    AppGroupBlockingType m_selected;
    SegmentedTrack* m_track;
    QLabel* m_description;
};

} // namespace tarnwick
