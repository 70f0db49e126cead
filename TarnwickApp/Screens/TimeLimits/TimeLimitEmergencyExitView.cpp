/*
 * Shows one face at a time for the view model's state: a loading indicator, a confirmation with
 * the remaining count, or an error with a retry. render() replaces the face on each state change
 * instead of updating it. The first show starts the load, and the popups' results go to the view
 * model, whose next state arrives back at render().
 */
#include "TarnwickApp/Screens/TimeLimits/TimeLimitEmergencyExitView.h"

#include "TarnwickApp/Screens/TimeLimits/TimeLimitsIds.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/LoadingView.h"
#include "TarnwickDesign/ThemePadding.h"

#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kEmergencyTitle { "Mac", "sessions.emergency.title", "Use an emergency exit?" };
constexpr LocalizedText kConfirm { "Mac", "sessions.emergency.confirm", "Use Emergency Exit" };
constexpr LocalizedText kErrorTitle { "Mac", "sessions.emergency.error.title",
    "Couldn't use an emergency exit" };

// Returns a widget without a parent, which render() hands to the confirmation popup. The holder
// exists to put a margin above the pill and keep it at the left at its own width.
QWidget* countPill(int remaining)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, qRound(ThemePadding::standard().xs), 0, 0);
    // A count of 1 or more gets the brand colours; 0 or less gets the error colours.
    const bool left = remaining > 0;
    const Capsule::Look look = left
        ? Capsule::Look { FontStyleToken::captionBold, TARNWICK_COLOUR(ds.text.brand),
              TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_), &ThemePadding::sm,
              &ThemePadding::xxs }
        : Capsule::Look { FontStyleToken::captionBold, TARNWICK_COLOUR(ds.status.errorText),
              TARNWICK_COLOUR(ds.status.errorBackground), TARNWICK_COLOUR(ds.status.errorBorder),
              &ThemePadding::sm, &ThemePadding::xxs };
    auto* pill = new Capsule(
        ComposedText { [remaining] { return TimeLimitEmergencyExitViewModel::remainingText(remaining); } },
        look, holder);
    pill->label()->setObjectName(TimeLimitsIds::exitCount);
    layout->addWidget(pill, 0, Qt::AlignLeft);
    return holder;
}

} // namespace

TimeLimitEmergencyExitView::TimeLimitEmergencyExitView(
    TimeLimitEmergencyExitViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(TimeLimitsIds::emergencyExit);
    setFixedWidth(popupWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_viewModel, &TimeLimitEmergencyExitViewModel::stateChanged, this,
        &TimeLimitEmergencyExitView::render);
    render(m_viewModel.state());
}

void TimeLimitEmergencyExitView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, so the flag limits this path to one
    // load; later loads come from the error face's retry.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    m_viewModel.startLoad();
}

void TimeLimitEmergencyExitView::render(const TimeLimitEmergencyExitViewModel::State& state)
{
    using Kind = TimeLimitEmergencyExitViewModel::State::Kind;
    // The old face may be the popup whose finished signal led here, so deleting it at once could
    // destroy it while it is still emitting. deleteLater() waits for the event loop, and hiding it
    // first keeps two faces from showing together. m_face must be null before the first render.
    if (m_face) {
        m_face->hide();
        m_face->deleteLater();
    }
    // Exiting shares the loading face, so the confirm button is gone while the exit is under way.
    if (state.kind == Kind::loading || state.kind == Kind::exiting) {
        auto* holder = new QWidget(this);
        auto* holderLayout = new QVBoxLayout(holder);
        const double pad = ThemePadding::standard().xxl;
        holderLayout->setContentsMargins(qRound(pad), qRound(pad), qRound(pad), qRound(pad));
        holderLayout->addWidget(new LoadingView(std::nullopt, holder));
        m_face = holder;
    } else if (state.kind == Kind::ready) {
        ConfirmPopupView::Content content;
        content.title = kEmergencyTitle;
        // The subtitle and the disabled flag are read from the view model, not from the state
        // passed in, so the two must agree when render() runs.
        content.subtitle = m_viewModel.subtitle();
        content.cancelText = ButtonLabels::cancel;
        content.confirmText = kConfirm;
        content.confirmRole = ThemeButtonRole::destructive;
        content.isConfirmDisabled = m_viewModel.isConfirmDisabled();
        auto* popup = new ConfirmPopupView(content, countPill(state.remaining), this);
        // Any result other than confirmed closes the popup.
        connect(popup, &ConfirmPopupView::finished, &m_viewModel, [this](ConfirmPopupView::Result result) {
            if (result == ConfirmPopupView::Result::confirmed)
                m_viewModel.startConfirm();
            else
                m_viewModel.close();
        });
        m_face = popup;
    } else {
        // Kinds not handled above land here, so a new kind would show as an error until it gets
        // its own branch.
        ConfirmPopupView::Content content;
        content.title = kErrorTitle;
        content.subtitle = describeError(state.error);
        content.cancelText = ButtonLabels::close;
        content.confirmText = ButtonLabels::tryAgain;
        auto* popup = new ConfirmPopupView(content, nullptr, this);
        connect(popup, &ConfirmPopupView::finished, &m_viewModel, [this](ConfirmPopupView::Result result) {
            // Confirmed means "try again" on this face. It starts a load, not the exit itself,
            // even when it was the exit that failed.
            if (result == ConfirmPopupView::Result::confirmed)
                m_viewModel.startLoad();
            else
                m_viewModel.close();
        });
        m_face = popup;
    }
    layout()->addWidget(m_face);
}

} // namespace tarnwick
