#pragma once

#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Garden/BerryKind.h"
#include "Tarnwick_Mac/Garden/BerrySections.h"
#include "Tarnwick_Mac/Garden/BerryVisitor.h"

#include <QWidget>

namespace tarnwick {

class CardView;

// One berry of a kind, painted; a kind not found yet is a flat silhouette. A glowing rare kind shows
// its halo and sparkles, drawn still.
class BerryIcon final : public QWidget
{
    Q_OBJECT

public:
    BerryIcon(
        BerryKind kind, double radius, bool glow, int count, bool silhouette, QWidget* parent = nullptr);
    // The square an icon of that radius and count takes: 4 × the size factor × the radius.
    static int side(double radius, int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BerryKind m_kind;
    double m_radius;
    bool m_glow;
    int m_count;
    bool m_silhouette;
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

// A label on a capsule, plain or in the accent colour.
Capsule* makeBerryChip(const QString& text, bool accent, QWidget* parent = nullptr);

// A capsule progress bar; the fill is never narrower than 6 px.
class GrowBar final : public QWidget
{
    Q_OBJECT

public:
    explicit GrowBar(double fraction, QWidget* parent = nullptr);
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    // The width of the fill in a bar of that width.
    static double fillWidth(double fraction, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
};

// One visitor drawn alone, fitted into the widget.
class BerryVisitorPortrait final : public QWidget
{
    Q_OBJECT

public:
    explicit BerryVisitorPortrait(BerryVisitor visitor, QWidget* parent = nullptr);
    void setVisitor(BerryVisitor visitor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BerryVisitor m_visitor;
};

// A total: a large value over its caption, aligned right.
class BerryTotalView final : public QWidget
{
    Q_OBJECT

public:
    BerryTotalView(const QString& value, const LocalizedText& label, QWidget* parent = nullptr);
    void setValue(const QString& value);
    ThemedLabel* valueLabel() const { return m_value; }
    // A total is never cut: the texts beside it give way first.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    ThemedLabel* m_value;
};

// The next visitor and the weight still to pick, or the news that every visitor lives here.
class BerryNextVisitor final : public QWidget
{
    Q_OBJECT

public:
    explicit BerryNextVisitor(const berrypage::NextVisitorLine& line, QWidget* parent = nullptr);
    void setLine(const berrypage::NextVisitorLine& line);

private:
    BerryVisitorPortrait* m_portrait;
    ThemedLabel* m_title;
    ThemedLabel* m_subtitle;
    GrowBar* m_bar;
};

// The card look of the page and its sections: the card colour, the card radius and a hairline border.
CardView* makeBerryCard(QWidget* content, PaddingToken padding, QWidget* parent = nullptr);

} // namespace tarnwick
