/*
 * Builds a caution-coloured notice once in the constructor and afterwards changes only what is
 * shown of it. States from the view model go through render, which sets visibility and picks the
 * explanation's wording. The buttons call straight into the view model and change nothing here
 * themselves, so a click shows its effect only once a new state comes back. Background and border
 * are painted by hand from the theme in force at that moment.
 */
#include "TarnwickApp/Screens/Home/DesktopWatchBanner.h"

#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

namespace {
constexpr double kDesktopWatchRadius = 16;
} // namespace

DesktopWatchBanner::DesktopWatchBanner(DesktopWatchNoticeViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(DesktopWatchBannerIds::banner);
    auto* row = new QHBoxLayout(this);
    const int pad = int(ThemePadding {}.md);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(ThemeSpacing {}.md));
    row->addWidget(new ThemeIconView(ImageResources::Icons::warning, &ThemeIconSizes::sm,
                       TARNWICK_COLOUR(ds.status.cautionText), this),
        0, Qt::AlignTop);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, this);
    texts->addWidget(new ThemedLabel(DesktopWatchNoticeTexts::title, FontStyleToken::bodyStrong,
        TARNWICK_COLOUR(ds.status.cautionText), ThemedLabel::Lines::wrap, texts));
    texts->addWidget(new ThemedLabel(DesktopWatchNoticeTexts::subtitle, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.status.cautionText), ThemedLabel::Lines::wrap, texts));
    m_explanation = new ThemedLabel(DesktopWatchNoticeTexts::missing, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.status.cautionText), ThemedLabel::Lines::wrap, texts);
    m_explanation->setObjectName(DesktopWatchBannerIds::explanation);
    texts->addWidget(m_explanation);
    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, texts);
    m_howTo = new ButtonView(
        DesktopWatchNoticeTexts::howTo, { ThemeButtonVariant::secondary, ThemeButtonSize::s }, buttons);
    m_howTo->setObjectName(DesktopWatchBannerIds::howTo);
    buttons->addWidget(m_howTo);
    m_turnOn = new ButtonView(
        DesktopWatchNoticeTexts::turnOn, { ThemeButtonVariant::primary, ThemeButtonSize::s }, buttons);
    m_turnOn->setObjectName(DesktopWatchBannerIds::turnOn);
    buttons->addWidget(m_turnOn);
    buttons->addStretch();
    texts->addWidget(buttons);
    row->addWidget(texts, 1);

    connect(m_howTo, &QAbstractButton::clicked, &viewModel, &DesktopWatchNoticeViewModel::toggleExplanation);
    connect(m_turnOn, &QAbstractButton::clicked, &viewModel, &DesktopWatchNoticeViewModel::turnOn);
    connect(&viewModel, &DesktopWatchNoticeViewModel::stateChanged, this, &DesktopWatchBanner::render);
    // The signal brings later states only, so the current one is applied by hand. Without this the
    // banner would keep its built-in visibility and text until the first change.
    render(viewModel.state());
}

void DesktopWatchBanner::render(const DesktopWatchNoticeViewModel::State& state)
{
    setVisible(state.visible);
    // A request to turn on keeps the explanation open even when explaining is false, and its text
    // wins over the other two. With explaining and canTurnOn true and turnOnAsked false, the
    // disabled text shows beside the turn-on button; once turnOnAsked is true, the text becomes
    // the asked one.
    m_explanation->setVisible(state.explaining || state.turnOnAsked);
    m_explanation->setSource(state.turnOnAsked ? DesktopWatchNoticeTexts::asked
            : state.canTurnOn                  ? DesktopWatchNoticeTexts::disabled
                                               : DesktopWatchNoticeTexts::missing);
    m_turnOn->setVisible(state.explaining && state.canTurnOn);
}

void DesktopWatchBanner::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.status.cautionBorder)), 1));
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.status.cautionBackground)));
    // A pen of width 1 is centred on the path, so the half-pixel inset keeps the stroke inside the
    // widget: at a width of 300 the outline runs from 0.5 to 299.5 and fills the first and last
    // pixel columns.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDesktopWatchRadius, kDesktopWatchRadius);
}

} // namespace tarnwick
