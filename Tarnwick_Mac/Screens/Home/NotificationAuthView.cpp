/*
 * Asks whether to turn notifications on and hands the answer to a view model. The popup carries
 * the texts and the two choices; its result goes to allow() or skip(), and state changes come back
 * through render(), which shows or hides the no-server line. The view model is kept by reference,
 * so it has to outlive the view.
 */
#include "Tarnwick_Mac/Screens/Home/NotificationAuthView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Home/HomeTexts.h"

#include <QVBoxLayout>

namespace tarnwick {

NotificationAuthView::NotificationAuthView(NotificationAuthViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(QStringLiteral("notification-auth"));
    m_noServer = new ThemedLabel(HomeTexts::notificationsNoServer, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
    m_noServer->setObjectName(QStringLiteral("notification-auth-no-server"));
    ConfirmPopupView::Content content;
    content.image = ImageResources::Icons::pobbi;
    content.title = HomeTexts::notificationsTitle;
    content.subtitle = ThemedLabel::Text(HomeTexts::notificationsSubtitle);
    content.cancelText = ThemedLabel::Text(ButtonLabels::later);
    content.confirmText = HomeTexts::notificationsEnable;
    m_popup = new ConfirmPopupView(content, m_noServer, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_popup);
    // Any result other than confirmed counts as a skip.
    connect(m_popup, &ConfirmPopupView::finished, this, [this](ConfirmPopupView::Result result) {
        if (result == ConfirmPopupView::Result::confirmed)
            m_viewModel.allow();
        else
            m_viewModel.skip();
    });
    connect(&m_viewModel, &NotificationAuthViewModel::stateChanged, this, &NotificationAuthView::render);
    // The signal covers later changes, so the current state is applied once here; otherwise the
    // line would show by default.
    render(m_viewModel.state());
}

void NotificationAuthView::render(const NotificationAuthViewModel::State& state)
{
    m_noServer->setVisible(state.noServer);
}

} // namespace tarnwick
