#pragma once

#include <QScrollArea>

namespace tarnwick {

// Holds a widget at the width it is given and at least at the height it asks for, so nothing in it is
// squashed: when the room is shorter it scrolls up and down (never sideways), without bars, and
// follows the keyboard's focus. Its size hint is the widget's, so it takes no room of its own when
// there is enough.
class FitScrollArea final : public QScrollArea
{
    Q_OBJECT
public:
    explicit FitScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The height the content needs at `width`.
    int contentHeight(int width) const;
    int leastWidth() const;
    void placeContent();
};

} // namespace tarnwick
