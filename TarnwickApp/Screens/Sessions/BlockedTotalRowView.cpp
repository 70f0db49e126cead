#include "TarnwickApp/Screens/Sessions/BlockedTotalRowView.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr int kRankWidth = 20;
constexpr int kBlockedIconFrame = 28;
constexpr int kGlobe = 18;

// A website's mark: a globe drawn in the brand colour on a card-coloured disc.
class GlobeView final : public QWidget
{
public:
    explicit GlobeView(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kBlockedIconFrame, kBlockedIconFrame);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        painter.drawEllipse(QRectF(rect()));
        const QRectF globe(
            QRectF(rect()).center() - QPointF(kGlobe / 2.0, kGlobe / 2.0), QSizeF(kGlobe, kGlobe));
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.brand.indigo)), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(globe.adjusted(1, 1, -1, -1));
        painter.drawEllipse(globe.adjusted(kGlobe * 0.3, 1, -kGlobe * 0.3, -1));
        painter.drawLine(
            QPointF(globe.left() + 1, globe.center().y()), QPointF(globe.right() - 1, globe.center().y()));
    }
};

} // namespace

BlockedTotalRowView::BlockedTotalRowView(
    int rank, const BlockedTotal& total, bool showsDivider, const QIcon& appIcon, QWidget* parent)
    : QWidget(parent)
    , m_showsDivider(showsDivider)
{
    setObjectName(SessionsIds::blockedTotalRow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    auto* rankLabel = new ThemedLabel(QString::number(rank), FontStyleToken::bodyStrong,
        TARNWICK_COLOUR(ds.text.tertiary), ThemedLabel::Lines::single, this);
    rankLabel->setFixedWidth(kRankWidth);
    rankLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(rankLabel);
    if (total.target.kind == BlockedTotal::Target::Kind::site)
        layout->addWidget(new GlobeView(this));
    else {
        auto* icon = new AppIconView(appIcon, kBlockedIconFrame, this);
        icon->setAppName(total.name);
        layout->addWidget(icon);
    }
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    texts->addWidget(new ThemedLabel(total.name, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand),
        ThemedLabel::Lines::single, texts));
    texts->addWidget(new ThemedLabel(
        ComposedText { [sessions = total.sessions] { return SessionTexts::sessionCountText(sessions); } },
        FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts));
    layout->addWidget(texts, 1);
    layout->addSpacing(8);
    layout->addWidget(
        new ThemedLabel(ComposedText { [minutes = total.minutes] { return formattedDuration(minutes); } },
            FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, this));
    applyTheme();
}

void BlockedTotalRowView::paintEvent(QPaintEvent*)
{
    if (!m_showsDivider)
        return;
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    const double stroke = theme.strokes.xs;
    painter.fillRect(
        QRectF(0, height() - stroke, width(), stroke), theme.colour(TARNWICK_COLOUR(ds.border.default_)));
}

void BlockedTotalRowView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void BlockedTotalRowView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int vertical = qRound(theme.padding.sm);
    layout()->setContentsMargins(0, vertical, 0, vertical);
    layout()->setSpacing(qRound(theme.spacing.md));
}

} // namespace tarnwick
