/*
 * Builds the popup that asks for permission to notify, by filling the shared confirm popup with
 * two feature cards and a line about a missing notification server. The button callbacks go
 * straight to the view model, and its state comes back through render, which changes nothing but
 * that line's visibility. The view model is held by reference and must outlive the view.
 */
#include "TarnwickApp/Screens/Home/NotificationAuthView.h"

#include "TarnwickApp/Home/HomeTexts.h"
#include "TarnwickApp/Screens/Home/NotificationFeatureView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

namespace tarnwick {

NotificationAuthView::NotificationAuthView(NotificationAuthViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(QStringLiteral("notification-auth"));
    // What notifications are for, and under them the line that says none will show yet.
    auto* detail = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    detail->setObjectName(QStringLiteral("notification-auth-features"));
    detail->addWidget(new NotificationFeatureView(ImageResources::Icons::sessions,
        HomeTexts::notificationsSessionsTitle, HomeTexts::notificationsSessionsBody, detail));
    detail->addWidget(new NotificationFeatureView(ImageResources::Icons::lockers,
        HomeTexts::notificationsFriendsTitle, HomeTexts::notificationsFriendsBody, detail));
    // Kept in a member because render shows and hides it. It has to exist before the first render
    // at the end of the constructor.
    m_noServer = new ThemedLabel(HomeTexts::notificationsNoServer, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, detail);
    m_noServer->setObjectName(QStringLiteral("notification-auth-no-server"));
    m_noServer->setAlignment(Qt::AlignHCenter);
    detail->addWidget(m_noServer);
    ConfirmPopupView::Content content;
    content.image = ImageResources::Icons::pobbiPhone;
    content.title = HomeTexts::notificationsTitle;
    content.subtitle = ThemedLabel::Text(HomeTexts::notificationsSubtitle);
    content.cancelText = ThemedLabel::Text(ButtonLabels::later);
    content.confirmText = HomeTexts::notificationsEnable;
    // The first callback allows notifications, the second skips them. Both capture this, so they
    // are good only while the view lives.
    m_popup = ConfirmPopupView::fill(
        this, content, detail, [this] { m_viewModel.allow(); }, [this] { m_viewModel.skip(); });
    // As wide as the popup it wraps, so a sheet never stretches it past the popup's own width.
    setFixedWidth(ConfirmPopupView::popupWidth);
    // Connecting doesn't replay the current state, so render is also called once by hand.
    // Otherwise the label would keep its default visibility until the first change.
    connect(&m_viewModel, &NotificationAuthViewModel::stateChanged, this, &NotificationAuthView::render);
    render(m_viewModel.state());
}

// A hidden widget takes no room in a Qt layout, so the column closes up when a server answers.
void NotificationAuthView::render(const NotificationAuthViewModel::State& state)
{
    m_noServer->setVisible(state.noServer);
}

} // namespace tarnwick
