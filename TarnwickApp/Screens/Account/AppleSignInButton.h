#pragma once

#include <QAbstractButton>

namespace tarnwick {

// The black "Sign in with Apple" button, drawn here: the Apple mark and the text in white on a black
// rounded plate of a fixed size, which is also where it can be pressed. Pressing it only emits
// `clicked`; it builds no request of its own.
class AppleSignInButton final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int plateWidth = 190;
    static constexpr int plateHeight = 34;
    static constexpr double cornerRadius = 6;
    static constexpr int gap = 5;
    static constexpr int fontPointSize = 14;

    explicit AppleSignInButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();
    QFont labelFont() const;
};

} // namespace tarnwick
