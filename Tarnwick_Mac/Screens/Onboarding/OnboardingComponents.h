#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "Tarnwick_Mac/Onboarding/OnboardingStep.h"
#include "Tarnwick_Mac/Screens/Onboarding/OnboardingMascotMotion.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <span>

namespace tarnwick {

class Clock;
class FrameTicker;
class ThemeIconView;

namespace OnboardingLabels {
// The short name of a step; empty for welcome and done.
QString label(OnboardingStep step);
// "Step 3 of 6: Distractions"; position 0 for a step without a dot.
QString progressText(OnboardingStep current, int stepCount);
} // namespace OnboardingLabels

// The onboarding's backdrop: the blue page gradient with a fixed scatter of specks.
class OnboardingBackground final : public QWidget
{
    Q_OBJECT
public:
    explicit OnboardingBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The row of step dots: done steps checked, the current one ringed with its number and caption, the
// connectors filled up to the current step.
class OnboardingProgressView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int dotSize = 26;

    explicit OnboardingProgressView(QWidget* parent = nullptr);

    void setCurrent(OnboardingStep step);
    OnboardingStep current() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    OnboardingStep m_current = OnboardingStep::welcome;
};

// The mascot on its stage: large with a glow and a dashed ring on the first and last pages, small on a
// disc on the numbered steps. It floats on the first and last pages and leans into each step change
// (OnboardingMascotMotion), drawing frames only while it moves, is on screen and motion is allowed.
class OnboardingMascotView final : public QWidget
{
    Q_OBJECT
public:
    // Without a clock it stands still. `reducesMotion`: empty, the desktop's preference.
    explicit OnboardingMascotView(
        const Clock* clock = nullptr, std::function<bool()> reducesMotion = {}, QWidget* parent = nullptr);

    void setHero(bool hero);
    // The step on screen; `animate` for a change the user made, not the first showing. The mascot sits
    // down on the closing page.
    void showStep(bool closingPage, bool forward, bool animate);
    OnboardingMascotPose pose() const;
    // Points above (negative) or below its place.
    double floatOffset() const;
    bool isDrawingFrames() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double seconds() const;
    bool movesAtAll() const;
    void updateFrames();

    const Clock* m_clock;
    std::function<bool()> m_reducesMotion;
    FrameTicker* m_ticker;
    OnboardingMascotMotion m_motion;
    bool m_hero = true;
};

// A one-line on/off status with its icon.
class OnboardingStatusLine final : public QWidget
{
    Q_OBJECT
public:
    explicit OnboardingStatusLine(QWidget* parent = nullptr);

    void setStatus(bool isOn, const LocalizedText& text);
    bool isOn() const { return m_isOn; }
    QString text() const;

private:
    bool m_isOn = false;
    ThemeIconView* m_onIcon;
    ThemeIconView* m_offIcon;
    ThemedLabel* m_text;
};

struct OnboardingFeature
{
    ImageResource icon;
    LocalizedText title;
    LocalizedText message;
};

// The step message over a card of feature rows, as the explaining steps show them.
QWidget* makeOnboardingStepMessage(const ThemedLabel::Text& text, QWidget* parent = nullptr);
QWidget* makeOnboardingFeatureList(std::span<const OnboardingFeature> features, QWidget* parent = nullptr);

// A selectable pill for one app or website, or a dashed action pill.
class OnboardingChip final : public QAbstractButton
{
    Q_OBJECT
public:
    OnboardingChip(ThemedLabel::Text text, bool isDashed, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    void setOn(bool on);
    bool isOn() const { return m_on; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_on = false;
    bool m_dashed;
    ThemedLabel::Text m_text;
};

} // namespace tarnwick
