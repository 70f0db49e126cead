#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/DisplayText.h"
#include "TarnwickDesign/Components/TarnwickButtonStyle.h"

#include <QAbstractButton>
#include <QPointer>
#include <optional>

class QVariantAnimation;

namespace tarnwick {

// The design system's text button. `clicked` is its action; Space, Return and Enter press it when it
// has focus. A disabled button (or one inside a disabled container) takes its variant's disabled look.
// A busy button shows a small spinner in place of its title, keeps its size and its enabled colours, and
// cannot be pressed until it is no longer busy.
class ButtonView final : public QAbstractButton
{
    Q_OBJECT
public:
    struct Options
    {
        ThemeButtonVariant variant = ThemeButtonVariant::primary;
        ThemeButtonSize size = ThemeButtonSize::m;
        ThemeButtonRole role = ThemeButtonRole::regular;
        bool expandWidth = false; // take the whole width offered, title centred
        std::optional<double> minWidth; // least width of the title area
        bool forceShadow = false;
    };

    ButtonView(const LocalizedText& text, const Options& options, QWidget* parent = nullptr);
    // A verbatim title (outside text, never looked up).
    ButtonView(const QString& text, const Options& options, QWidget* parent = nullptr);
    // Any title; a composed one (a text with values in it) is composed again on a language change.
    ButtonView(const DisplayText& text, const Options& options, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    TarnwickButtonStyle style() const;
    TarnwickButtonStyle::Resolved resolvedStyle() const;
    // The padded label and the plate in widget coordinates (the widget keeps room around them for the
    // shadows and the focus ring, as much above as below, so the plate is centred in it).
    QRectF paddedLabelRect() const;
    QRectF plateRect() const { return TarnwickButtonStyle::plateRect(paddedLabelRect()); }
    // The hover level the plate shows now (0 to 1).
    double hoverLevel() const { return m_hover; }

    // Busy disables the button; leaving busy enables it again (a caller that wants it off for another
    // reason disables it after).
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Whether the spinner turns now: only while busy, shown and with motion allowed.
    bool isSpinning() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void init();
    void retranslate();
    void animateHover(double target);
    QMarginsF outerMargins() const;
    QSizeF titleSize() const;
    void updateSpinner();
    void paintSpinner(QPainter& painter, const QRectF& titleArea, const QColor& colour) const;

    DisplayText m_label;
    Options m_options;
    double m_hover = 0;
    QVariantAnimation* m_hoverAnimation = nullptr;
    bool m_busy = false;
    double m_spinAngle = 0;
    QVariantAnimation* m_spinAnimation = nullptr;
};

} // namespace tarnwick
