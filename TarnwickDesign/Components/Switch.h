#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QSizeF>

namespace tarnwick {

class Theme;

// The on/off switch of every screen: a capsule track with a round knob, the brand colour when on. Its
// label is for accessibility only. It takes the keyboard focus (Tab or a click), shows it with a ring
// around the track, and flips with Space, Return or a click; an owner that decides the state itself
// sets it back from `clicked`.
class Switch final : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Size
    {
        small, // beside a section title
        regular // at the end of a row
    };

    // What the switch paints in one state, resolved from the theme.
    struct Colours
    {
        QColor track, knob;
        bool operator==(const Colours&) const = default;
    };

    explicit Switch(const QString& accessibleLabel, Size size = Size::regular, QWidget* parent = nullptr);

    Size switchSize() const { return m_size; }
    static QSizeF trackSize(Size size);
    static Colours colours(const Theme& theme, bool on);
    // Room kept on each side of the track for the focus ring and the gap inside it.
    static double focusRoom(const Theme& theme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Size m_size;
};

} // namespace tarnwick
