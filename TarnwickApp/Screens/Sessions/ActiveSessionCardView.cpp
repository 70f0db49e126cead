#include "TarnwickApp/Screens/Sessions/ActiveSessionCardView.h"

#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickCore/SessionTimerCountDirection.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/SessionTimerTextView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/Typography.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace tarnwick {
namespace {

constexpr int kHeaderGap = 10;
constexpr int kLockTile = 32;
constexpr double kLockTileRadius = 10;
constexpr int kLockGlyph = 14;
constexpr int kContentIcon = 24;
constexpr double kMascotShare = 0.6;

// The lock glyph on a translucent white tile.
class LockTile final : public QWidget
{
public:
    explicit LockTile(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kLockTile, kLockTile);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new ThemeIconView(ImageResources::Icons::lockClosed,
                              IconSizeToken::constant(kLockGlyph), TARNWICK_COLOUR(ds.text.onBrand), this),
            0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ThemePainting::roundedRect(QRectF(rect()), kLockTileRadius),
            ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.overlay.white18)));
    }
};

} // namespace

SessionRingView::SessionRingView(
    QDateTime startTime, std::optional<int> goalMinutes, int size, int lineWidth, QWidget* parent)
    : QWidget(parent)
    , m_start(std::move(startTime))
    , m_goal(goalMinutes)
    , m_lineWidth(lineWidth)
{
    setObjectName(SessionsIds::sessionRing);
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PobbiRig SessionRingView::mascotPose() const
{
    return { width() * kMascotShare, 0.0, 1.0, 0.0 };
}

std::optional<double> SessionRingView::progress(
    const QDateTime& startTime, std::optional<int> goalMinutes, const QDateTime& now)
{
    return TickSource::progress(startTime, goalMinutes, now);
}

std::optional<double> SessionRingView::progressNow() const
{
    if (!m_now.isValid())
        return std::nullopt;
    return progress(m_start, m_goal, m_now);
}

void SessionRingView::showAt(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    // A second moves the arc of a long goal by a fraction of a pixel: redraw once its end has moved by
    // half a pixel, or when it starts or completes.
    const std::optional<double> share = progressNow();
    const double circumference = std::numbers::pi * (width() - m_lineWidth) * devicePixelRatioF();
    const bool moved = share.has_value() != m_drawnShare.has_value()
        || (share && (std::abs(*share - *m_drawnShare) * circumference >= 0.5 || *share == 0 || *share == 1)
            && *share != *m_drawnShare);
    if (moved) {
        m_drawnShare = share;
        update();
    }
}

void SessionRingView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = m_lineWidth / 2.0;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(
        QPen(theme.colour(TARNWICK_COLOUR(ds.surface.subtle)), m_lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    if (const std::optional<double> share = progressNow(); share && *share > 0) {
        const QBrush brush = theme.gradient(&ThemeGradients::dsProgressRing).brush(QRectF(rect()));
        painter.setPen(QPen(brush, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
        // From the top, clockwise: Qt counts angles anticlockwise in sixteenths of a degree.
        painter.drawArc(circle, 90 * 16, -qRound(*share * 360 * 16));
    }
    const PobbiRig mascot = mascotPose();
    mascot.paint(painter, QRectF(rect()).center() - QPointF(mascot.size / 2, mascot.size / 2));
}

ActiveSessionCardView::ActiveSessionCardView(
    const LockSession& session, SessionsViewModel& viewModel, int ringSize, int ringWidth, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(SessionsIds::activeSessionCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    m_header = buildHeader();
    m_body = buildBody(viewModel, ringSize, ringWidth);
    layout->addWidget(m_header);
    layout->addWidget(m_body);
    applyTheme();
    showRunningTime(viewModel.state().runningNow);
}

void ActiveSessionCardView::showRunningTime(const QDateTime& now)
{
    m_ring->showAt(now);
    const auto direction
        = m_session.goalMinutes ? SessionTimerCountDirection::down : SessionTimerCountDirection::up;
    m_timer->showText(
        SessionTimerFormat { m_session.startTime, m_session.goalMinutes, direction }.displayText(now));
}

int ActiveSessionCardView::overflowCount(const LockSession& session)
{
    return std::max<int>(int(session.apps.size()) - appsShown, 0)
        + std::max<int>(int(session.websites.size()) - websitesShown, 0);
}

QWidget* ActiveSessionCardView::buildHeader()
{
    auto* header = new RowView(Qt::AlignVCenter, SpacingToken::constant(kHeaderGap), this);
    header->addWidget(new LockTile(header));
    auto* kicker = new ThemedLabel(m_session.isStrict ? SessionTexts::kickerStrict : SessionTexts::kicker,
        FontStyleToken::titleCard, TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single, header);
    kicker->setObjectName(SessionsIds::sessionKicker);
    header->addWidget(kicker);
    header->addStretch();
    auto* pill
        = new Capsule(ComposedText { [session = m_session] { return SessionTexts::groupName(session); } },
            { FontStyleToken::bodySecondaryStrong, TARNWICK_COLOUR(ds.text.onBrand),
                TARNWICK_COLOUR(hero.onBrandTile), TARNWICK_COLOUR(hero.onBrandTileBorder) },
            header);
    pill->label()->setObjectName(SessionsIds::sessionGroupName);
    header->addWidget(pill);
    return header;
}

QWidget* ActiveSessionCardView::buildBody(SessionsViewModel& viewModel, int ringSize, int ringWidth)
{
    auto* body = new RowView(Qt::AlignVCenter, &ThemeSpacing::xl, this);
    m_ring = new SessionRingView(m_session.startTime, m_session.goalMinutes, ringSize, ringWidth, body);
    body->addWidget(m_ring);

    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, body);
    auto* times = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, column);
    m_timer = new SessionTimerTextView(std::nullopt, times);
    m_timer->setObjectName(SessionsIds::sessionTimer);
    Typography::apply(m_timer, ThemeEnvironment::themeFor(this), FontStyleToken::displayTimer);
    times->addWidget(m_timer);
    auto* plannedEnd = new ThemedLabel(
        ComposedText { [session = m_session] { return SessionTexts::plannedEndText(session); } },
        FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, times);
    plannedEnd->setObjectName(SessionsIds::sessionPlannedEnd);
    times->addWidget(plannedEnd);
    column->addWidget(times);

    if (!m_session.apps.isEmpty() || !m_session.websites.isEmpty()) {
        auto* contents = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, column);
        contents->setObjectName(SessionsIds::sessionContents);
        contents->addWidget(
            new ThemedLabel(m_session.blockType == AppGroupBlockingType::allow ? SessionTexts::allowing
                                                                               : SessionTexts::blocking,
                FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single,
                contents));
        for (int i = 0; i < std::min<int>(appsShown, int(m_session.apps.size())); ++i) {
            // Looked up on the first paint, after the window has been mapped: the card may be in the
            // window's first page.
            auto* icon = new AppIconView(
                [model = QPointer(&viewModel), bundleID = m_session.apps.at(i).bundleID] {
                    return model ? model->appIcon(bundleID) : QIcon();
                },
                kContentIcon, contents);
            icon->setAppName(m_session.apps.at(i).name);
            contents->addWidget(icon);
        }
        for (int i = 0; i < std::min<int>(websitesShown, int(m_session.websites.size())); ++i) {
            contents->addWidget(new Capsule(m_session.websites.at(i),
                { FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.primary),
                    TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_) },
                contents));
        }
        if (const int more = overflowCount(m_session); more > 0) {
            auto* count
                = new ThemedLabel(ComposedText { [more] { return SessionTexts::more.resolve().arg(more); } },
                    FontStyleToken::bodySecondaryStrong, TARNWICK_COLOUR(ds.text.secondary),
                    ThemedLabel::Lines::single, contents);
            count->setObjectName(SessionsIds::sessionMore);
            contents->addWidget(count);
        }
        contents->addStretch();
        column->addWidget(contents);
    }

    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
    switch (SessionsViewModel::kindOf(m_session)) {
    case SessionsViewModel::SessionKind::openEnded:
        m_button = new ButtonView(ButtonLabels::unlock,
            { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, buttons);
        connect(m_button, &QAbstractButton::clicked, this, &ActiveSessionCardView::endClicked);
        break;
    case SessionsViewModel::SessionKind::strict:
        m_button = new ButtonView(ButtonLabels::emergencyExit,
            { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m, ThemeButtonRole::destructive },
            buttons);
        connect(m_button, &QAbstractButton::clicked, this, &ActiveSessionCardView::emergencyExitClicked);
        break;
    case SessionsViewModel::SessionKind::timed:
    case SessionsViewModel::SessionKind::none:
        m_button = new ButtonView(
            ButtonLabels::endEarly, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m }, buttons);
        connect(m_button, &QAbstractButton::clicked, this, &ActiveSessionCardView::endClicked);
        break;
    }
    m_button->setObjectName(SessionsIds::sessionEndButton);
    buttons->addWidget(m_button);
    buttons->addStretch();
    column->addWidget(buttons);
    body->addWidget(column, 1);
    return body;
}

void ActiveSessionCardView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(QMarginsF(layout()->contentsMargins()));
    ThemePainting::Card look;
    look.radius = RadiusToken::constant(cornerRadius);
    look.border.reset();
    ThemePainting::paintCard(painter, card, theme, look);
    painter.save();
    painter.setClipPath(ThemePainting::roundedRect(card, cornerRadius));
    // The band keeps its light look in both appearances.
    const QRectF band(card.left(), card.top(), card.width(), m_header->geometry().bottom() + 1 - card.top());
    const QBrush hero
        = Theme::light()
              .gradient(&ThemeGradients::dsBrandHero)
              .brush(band, ThemeGradient::Linear { UnitPoint { 0, 0.5 }, UnitPoint { 1, 0.5 } });
    painter.fillRect(band, hero);
    painter.restore();
    ThemePainting::paintBorder(painter, card, theme, RadiusToken::constant(cornerRadius), &ThemeStrokes::xs,
        TARNWICK_COLOUR(ds.border.default_), ThemeBorderPlacement::inside);
}

void ActiveSessionCardView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void ActiveSessionCardView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    layout()->setContentsMargins(
        ThemePainting::shadowMargins(theme.shadow(&ThemeShadows::dsCard)).toMargins());
    m_header->setContentsMargins(
        ThemePainting::paddingAxes(theme, &ThemePadding::md, &ThemePadding::sm).toMargins());
    m_body->setContentsMargins(ThemePainting::padding(theme, &ThemePadding::lg).toMargins());
    update();
}

} // namespace tarnwick
