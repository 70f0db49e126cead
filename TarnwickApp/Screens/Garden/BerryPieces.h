#pragma once

#include "TarnwickApp/Garden/BerryKind.h"
#include "TarnwickApp/Garden/BerrySections.h"
#include "TarnwickApp/Garden/BerryVisitor.h"
#include "TarnwickApp/Screens/Garden/BerryMotion.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace tarnwick {

class CardView;

// One berry of a kind, painted; a kind not found yet is a flat silhouette. A glowing rare kind shows
// its halo and sparkles; they pulse on the page's frames, and rest as at time 0 without them.
class BerryIcon final : public QWidget
{
    Q_OBJECT

public:
    BerryIcon(
        BerryKind kind, double radius, bool glow, int count, bool silhouette, QWidget* parent = nullptr);
    // The square an icon of that radius and count takes: 4 × the size factor × the radius.
    static int side(double radius, int count);
    // Whether it glows: a rare kind, found, asked to glow. Only such an icon follows the frames.
    bool glows() const;
    void setMotion(BerryMotion* motion);
    // The halo's opacity at painters' time `t` (0.55 at rest).
    static double glowOpacity(double t);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BerryKind m_kind;
    double m_radius;
    bool m_glow;
    int m_count;
    bool m_silhouette;
    QPointer<BerryMotion> m_motion;
};

// A small sprig of leaves and three berries beside the page's title.
class BerryCluster final : public QWidget
{
    Q_OBJECT

public:
    explicit BerryCluster(int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label on a capsule, plain or in the accent colour; a wrapping one takes a second line rather than
// being cut where it is given too little width.
Capsule* makeBerryChip(const QString& text, bool accent, QWidget* parent = nullptr, bool wraps = false);

// A capsule progress bar; the fill is never narrower than 6 px. With the page's frames, a new fraction
// springs to its width.
class GrowBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr BerrySpring spring { 0.6, 0.8 };

    explicit GrowBar(double fraction, QWidget* parent = nullptr);
    void setMotion(BerryMotion* motion);
    void setFraction(double fraction);
    // The fraction it heads for.
    double fraction() const { return m_fraction; }
    // The fraction its fill shows now, on its way or at rest.
    double shownFraction() const;
    // Springs from `shown` to the fraction it holds (a bar made anew for one that was showing `shown`).
    void springFrom(double shown);
    // The width of the fill in a bar of that width.
    static double fillWidth(double fraction, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startSpring(double from);

    double m_fraction = 0;
    double m_from = 0;
    std::optional<QDateTime> m_start;
    QPointer<BerryMotion> m_motion;
};

// One visitor drawn alone, fitted into the widget; a moving one on the page's frames.
class BerryVisitorPortrait final : public QWidget
{
    Q_OBJECT

public:
    explicit BerryVisitorPortrait(BerryVisitor visitor, QWidget* parent = nullptr);
    void setVisitor(BerryVisitor visitor);
    // Moves on the frames of `motion`; none keeps it still.
    void setMoving(BerryMotion* motion);
    bool moving() const { return !m_motion.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BerryVisitor m_visitor;
    QPointer<BerryMotion> m_motion;
};

// A total: a large value over its caption, aligned right. With the page's frames, the characters of a
// new value that differ from the old one roll up into place.
class BerryTotalView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr BerrySpring spring { 0.6, 0.85 };

    BerryTotalView(const QString& value, const LocalizedText& label, QWidget* parent = nullptr);
    void setMotion(BerryMotion* motion);
    void setValue(const QString& value);
    ThemedLabel* valueLabel() const { return m_value; }
    // Whether a change is rolling in now.
    bool rolling() const;
    // A total is never cut: the texts beside it give way first.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void endRoll();

    ThemedLabel* m_value;
    class BerryTotalRoll* m_roll = nullptr;
    QPointer<BerryMotion> m_motion;
};

// The next visitor and the weight still to pick, or the news that every visitor lives here.
class BerryNextVisitor final : public QWidget
{
    Q_OBJECT

public:
    explicit BerryNextVisitor(const berrypage::NextVisitorLine& line, QWidget* parent = nullptr);
    void setLine(const berrypage::NextVisitorLine& line);
    void setMotion(BerryMotion* motion);
    GrowBar* bar() const { return m_bar; }

private:
    BerryVisitorPortrait* m_portrait;
    ThemedLabel* m_title;
    ThemedLabel* m_subtitle;
    GrowBar* m_bar;
};

// The growth banner over the garden's top edge. With the page's frames it slides down from above the
// edge while fading in, springing into place, and goes back up fading out; otherwise it just shows and
// hides. It keeps its last text while it leaves.
class BerryGrowthBanner final : public QWidget
{
    Q_OBJECT

public:
    static constexpr BerrySpring enterSpring { 0.4, 0.8 };
    static constexpr double leaveSeconds = 0.3;

    explicit BerryGrowthBanner(QWidget* parent = nullptr);
    void setMotion(BerryMotion* motion);
    // A text shows the banner, none takes it away.
    void setText(const std::optional<QString>& text);
    // Where it rests: `restTop` below its parent's top edge, centred across `parentWidth`.
    void place(int parentWidth, int restTop);
    Capsule* capsule() const { return m_capsule; }
    // How far above its resting place it is and how opaque, as shown now.
    double offset() const { return m_offset; }
    double opacity() const { return m_opacity; }

private:
    enum class Phase
    {
        hidden,
        entering,
        shown,
        leaving,
    };
    void start(Phase phase);
    bool step(const QDateTime& now);
    void settle();
    void apply();
    double hiddenOffset() const;

    Capsule* m_capsule;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QPointer<BerryMotion> m_motion;
    Phase m_phase = Phase::hidden;
    QDateTime m_start;
    double m_fromOffset = 0;
    double m_fromOpacity = 0;
    double m_offset = 0;
    double m_opacity = 0;
    int m_parentWidth = 0;
    int m_restTop = 0;
};

// The card look of the page and its sections: the card colour, the card radius and a hairline border.
CardView* makeBerryCard(QWidget* content, PaddingToken padding, QWidget* parent = nullptr);

} // namespace tarnwick
