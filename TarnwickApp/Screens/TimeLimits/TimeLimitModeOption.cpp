/*
 * Draws one selectable card of a time-limit mode as a single button, with a radio mark beside the
 * mode's name and description. The selected flag lives in the card: setSelected() changes it, and
 * both the card and the mark read it when they paint. A click does not change the flag here, so
 * whoever handles the click has to call setSelected() on the cards whose state changes.
 */
#include "TarnwickApp/Screens/TimeLimits/TimeLimitModeOption.h"

#include "TarnwickApp/TimeLimits/TimeLimitTexts.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

// The radio mark: a ring, filled in the brand colour with a dot when selected.
class RadioMark final : public QWidget
{
public:
    // The option is kept as a plain pointer. That holds because the mark is the option's child and
    // is destroyed with it.
    explicit RadioMark(const TimeLimitModeOption* option, QWidget* parent)
        : QWidget(parent)
        , m_option(option)
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on its path, so a 1.5 px line reaches 0.75 px outside it. The inset
        // of 1.5 leaves a 17 px circle in the 20 px square and keeps the ring from being cut off.
        const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        if (m_option->isSelected()) {
            const QColor indigo = theme.colour(TARNWICK_COLOUR(ds.brand.indigo));
            painter.setPen(QPen(indigo, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle);
            painter.setPen(Qt::NoPen);
            painter.setBrush(indigo);
            // Four more pixels off each side turn the 17 px ring into a 9 px dot with the same
            // centre.
            painter.drawEllipse(circle.adjusted(4, 4, -4, -4));
        } else {
            painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.text.tertiary)), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle);
        }
    }

private:
    const TimeLimitModeOption* m_option;
};

} // namespace

TimeLimitModeOption::TimeLimitModeOption(TimeLimitMode mode, QWidget* parent)
    : QAbstractButton(parent)
    , m_mode(mode)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(timeLimitModeName(mode));
    auto* layout = new QHBoxLayout(this);
    const double pad = ThemePadding::standard().sm;
    layout->setContentsMargins(qRound(pad), qRound(pad), qRound(pad), qRound(pad));
    layout->setSpacing(qRound(ThemeSpacing::standard().md));
    // Passing the half-built option is fine here, as the mark only stores the pointer and first
    // reads it when painting.
    m_mark = new RadioMark(this, this);
    layout->addWidget(m_mark);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    // The labels get a function rather than a finished string, and it captures the mode by value,
    // so it does not depend on the constructor's argument.
    texts->addWidget(new ThemedLabel(ComposedText { [mode] { return timeLimitModeName(mode); } },
        FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, texts));
    texts->addWidget(new ThemedLabel(ComposedText { [mode] { return timeLimitModeDescription(mode); } },
        FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, texts));
    layout->addWidget(texts, 1);
    // Clicks on the mark or the texts must land on the button itself. The search covers nested
    // children too, but only those that exist by now, so it has to come after the last widget is
    // added.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TimeLimitModeOption::setSelected(bool selected)
{
    // Setting the same value again costs no repaint.
    if (selected == m_selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
    // The mark holds no state of its own and looks at isSelected() while painting, so it needs a
    // repaint along with the card.
    m_mark->update();
}

// QAbstractButton does not take its size from a layout by itself, so both hints are passed on from
// the layout.
QSize TimeLimitModeOption::sizeHint() const
{
    return layout()->sizeHint();
}

QSize TimeLimitModeOption::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void TimeLimitModeOption::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = m_selected ? theme.strokeOf(&ThemeStrokes::sm) : theme.strokeOf(&ThemeStrokes::xs);
    // Half the stroke is taken off each side so the whole border falls inside the widget,
    // whichever of the two widths is in use.
    const QRectF area = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QPainterPath shape = ThemePainting::roundedRect(area, radius);
    painter.fillPath(shape,
        theme.colour(m_selected ? TARNWICK_COLOUR(ds.surface.card) : TARNWICK_COLOUR(ds.surface.raised)));
    painter.setPen(QPen(
        theme.colour(m_selected ? TARNWICK_COLOUR(ds.border.selected) : TARNWICK_COLOUR(ds.border.default_)),
        stroke));
    painter.drawPath(shape);
}

} // namespace tarnwick
