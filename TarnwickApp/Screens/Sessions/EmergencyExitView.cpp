#include "TarnwickApp/Screens/Sessions/EmergencyExitView.h"

#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/EmergencyExitViewModel.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/LoadingView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

using Phase = EmergencyExitViewModel::Phase;

} // namespace

EmergencyExitView::EmergencyExitView(EmergencyExitViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SessionsIds::emergencyExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_viewModel, &EmergencyExitViewModel::stateChanged, this, &EmergencyExitView::render);
    render();
}

void EmergencyExitView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only coming on screen reads the count: the state changes of a read never start another.
    if (!event->spontaneous())
        m_viewModel.load();
}

void EmergencyExitView::render()
{
    const EmergencyExitViewModel::State& state = m_viewModel.state();
    // The ready and failed contents carry the state's values; loading and exiting look the same.
    const int phase = state.phase == Phase::exiting ? int(Phase::loading) : int(state.phase);
    if (phase == m_shownPhase && phase == int(Phase::loading))
        return;
    m_shownPhase = phase;
    QWidget* next = nullptr;
    switch (state.phase) {
    case Phase::loading:
    case Phase::exiting:
        next = buildLoading();
        break;
    case Phase::ready:
        next = buildReady();
        break;
    case Phase::failed:
        next = buildFailed();
        break;
    }
    if (m_content) {
        // The old content may be the sender of the click that got us here.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = next;
    layout()->addWidget(m_content);
    setFocusProxy(m_content);
    if (isVisible())
        m_content->setFocus(Qt::OtherFocusReason);
}

QWidget* EmergencyExitView::buildLoading()
{
    auto* holder = new QWidget(this);
    holder->setFixedWidth(ConfirmPopupView::popupWidth);
    auto* layout = new QVBoxLayout(holder);
    const int pad = qRound(ThemeEnvironment::themeFor(this).padding.xxl);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(new LoadingView(std::nullopt, holder));
    return holder;
}

QWidget* EmergencyExitView::buildReady()
{
    const int remaining = m_viewModel.state().remaining;
    const bool left = remaining > 0;
    auto* detail = new QWidget;
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, qRound(ThemeEnvironment::themeFor(this).padding.xs), 0, 0);
    auto* pill = new Capsule(m_viewModel.remainingText(),
        left ? Capsule::Look { FontStyleToken::captionBold, TARNWICK_COLOUR(ds.text.brand),
            TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_) }
             : Capsule::Look { FontStyleToken::captionBold, TARNWICK_COLOUR(ds.status.errorText),
                 TARNWICK_COLOUR(ds.status.errorBackground), TARNWICK_COLOUR(ds.status.errorBorder) },
        detail);
    pill->label()->setObjectName(SessionsIds::emergencyRemaining);
    detailLayout->addWidget(pill, 0, Qt::AlignHCenter);

    ConfirmPopupView::Content content;
    content.title = SessionTexts::emergencyTitle;
    content.subtitle = m_viewModel.subtitle();
    content.cancelText = ButtonLabels::keepGoing;
    content.confirmText = SessionTexts::emergencyConfirm;
    content.confirmRole = ThemeButtonRole::destructive;
    content.isConfirmDisabled = m_viewModel.isConfirmDisabled();
    auto* popup = new ConfirmPopupView(content, detail, this);
    connect(popup, &ConfirmPopupView::finished, this, [this](ConfirmPopupView::Result result) {
        if (result == ConfirmPopupView::Result::confirmed)
            m_viewModel.confirm();
        else
            m_viewModel.close();
    });
    return popup;
}

QWidget* EmergencyExitView::buildFailed()
{
    ConfirmPopupView::Content content;
    content.title = SessionTexts::emergencyErrorTitle;
    content.subtitle = m_viewModel.errorMessage();
    content.cancelText = ButtonLabels::close;
    content.confirmText = ButtonLabels::tryAgain;
    auto* popup = new ConfirmPopupView(content, nullptr, this);
    connect(popup, &ConfirmPopupView::finished, this, [this](ConfirmPopupView::Result result) {
        if (result == ConfirmPopupView::Result::confirmed)
            m_viewModel.load();
        else
            m_viewModel.close();
    });
    return popup;
}

} // namespace tarnwick
