#pragma once

#include "TarnwickApp/Onboarding/OnboardingStep.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingMascotMotion.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/MotionValue.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace tarnwick {

class Clock;
class RepeatingTimer;
class Theme;
class ThemeIconView;
class TimerFactory;

namespace OnboardingLabels {
// The short name of a step; empty for welcome and done.
QString label(OnboardingStep step);
// "Step 3 of 6: Distractions"; position 0 for a step without a dot.
QString progressText(OnboardingStep current, int stepCount);
} // namespace OnboardingLabels

// The onboarding's backdrop: the blue page gradient with a fixed scatter of specks, drawn once per
// size and theme, so the mascot's frames repaint the part behind it with a copy.
class OnboardingBackground final : public QWidget
{
    Q_OBJECT
public:
    explicit OnboardingBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap m_picture;
    const Theme* m_pictureTheme = nullptr;
};

// The row of step dots: done steps checked, the current one ringed with its number and caption, the
// connectors filled up to the current step.
class OnboardingProgressView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int dotSize = 26;

    explicit OnboardingProgressView(QWidget* parent = nullptr);
    ~OnboardingProgressView() override;

    // A new step moves the row with the step change: dots fade and grow from 0.4, connectors fill (a
    // spring; under reduced motion a short fade without growing).
    void setCurrent(OnboardingStep step);
    OnboardingStep current() const { return m_current; }
    QSize sizeHint() const override;
    // Where the row stands, in dots: the index of the current step in the row (−1 before the first, the
    // count after the last), moving between them while the row animates.
    MotionValue& position() const { return *m_position; }
    // Shows or hides the row; `fade`: with the step change, fading in or out (hidden once faded out).
    void setShown(bool shown, bool fade);
    // How much of the row shows, 0 to 1.
    MotionValue& opacity() const { return *m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    OnboardingStep m_current = OnboardingStep::welcome;
    MotionValue* m_position;
    MotionValue* m_opacity;
};

// The mascot on its stage: large with a glow and a dashed ring on the first and last pages, small on a
// disc on the numbered steps. It floats on the first and last pages and leans into each step change
// (OnboardingMascotMotion), drawing frames only while it moves, is on screen and motion is allowed.
// A step change draws every display frame while it springs (under two seconds); the float then moves
// a picture of the still mascot on a beat of 25 frames a second, waking only on the beats where it moves
// by a pixel, and repaints only where it was and where it goes.
class OnboardingMascotView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int floatFrameMs = 40;

    // Without a clock it stands still. `reducesMotion`: empty, the desktop's preference. `frameTimers`:
    // where its frame timer comes from; none, Qt's.
    explicit OnboardingMascotView(const Clock* clock = nullptr, std::function<bool()> reducesMotion = {},
        TimerFactory* frameTimers = nullptr, QWidget* parent = nullptr);
    ~OnboardingMascotView() override;

    void setHero(bool hero);
    // A window too short for the large mascot shows a smaller one on the first and last pages.
    void setCompact(bool compact);
    MotionValue& stageEdge() const { return *m_edge; }
    // The step on screen; `animate` for a change the user made, not the first showing. The mascot sits
    // down on the closing page.
    void showStep(bool closingPage, bool forward, bool animate);
    OnboardingMascotPose pose() const;
    // Points above (negative) or below its place.
    double floatOffset() const;
    bool isDrawingFrames() const;
    // Milliseconds to the next frame while drawing them.
    int frameInterval() const { return m_frameInterval; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double seconds() const;
    bool movesAtAll() const;
    void updateFrames();
    void frame();
    int fullFrameInterval() const;
    int nextFloatFrame() const;
    int mascotSize() const;
    static int stageEdgeFor(bool hero, bool compact);
    static int mascotSizeFor(bool hero, bool compact);
    void resizeStage();
    // The still mascot's picture: its top-left corner (on whole device pixels) at a float offset, and the
    // pixels it covers there.
    QPointF figureCorner(double offset) const;
    QRect figureBounds(QPointF corner) const;
    const QPixmap& stagePicture(const Theme& theme);
    const QPixmap& figurePicture(const OnboardingMascotPose& pose);

    const Clock* m_clock;
    std::function<bool()> m_reducesMotion;
    std::unique_ptr<RepeatingTimer> m_frames;
    int m_frameInterval = 0;
    OnboardingMascotMotion m_motion;
    bool m_hero = true;
    bool m_compact = false;
    // The stage's edge, moving with a step change between the first or last page's and a step's; the
    // mascot's size follows it.
    MotionValue* m_edge = nullptr;
    double m_fromEdge = 0;
    int m_fromMascot = 0;
    // Where the last frame put the still mascot's picture; none while it springs.
    std::optional<QPointF> m_figureAt;
    QPixmap m_stage;
    const Theme* m_stageTheme = nullptr;
    QPixmap m_figure;
    OnboardingMascotPose m_figurePose;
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
    ~OnboardingChip() override;

    void setIcon(const QIcon& icon);
    // Turning it on or off springs its fill, outline and width, and scales its check mark in or out
    // (under reduced motion they fade).
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // How far it is on, 0 to 1, as drawn now.
    MotionValue& onness() const { return *m_onness; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_on = false;
    bool m_dashed;
    ThemedLabel::Text m_text;
    MotionValue* m_onness;
};

} // namespace tarnwick
