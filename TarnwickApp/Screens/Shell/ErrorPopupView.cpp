/*
 * Turns an exception into a confirm popup and passes its confirmation on as this view's own
 * signal. The exception is read once, into m_content, which supplies both the message and whether
 * the confirm button is offered. The placement is fixed at construction: it decides how the popup
 * is laid out and whether paintEvent fills the background.
 */
#include "TarnwickApp/Screens/Shell/ErrorPopupView.h"

#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QGridLayout>
#include <QPainter>

namespace tarnwick {

ErrorPopupView::ErrorPopupView(const std::exception_ptr& error, Placement placement, QWidget* parent)
    : QWidget(parent)
    , m_content(ErrorPopupContent::from(error))
    , m_placement(placement)
{
    setObjectName(ShellIds::errorPopup);
    ConfirmPopupView::Content content;
    content.image = ImageResources::Icons::pobbiPhone;
    content.title = LocalizedText { "Mac", "popup.error.title", "Something went wrong" };
    // The error's text as it is, never looked up or read as markup.
    content.subtitle = m_content.message;
    content.confirmText = ButtonLabels::continue_;
    content.offersCancel = false;
    content.offersConfirm = m_content.offersContinue;
    m_popup = new ConfirmPopupView(std::move(content));
    // Only a confirmed result is passed on; any other ends here without a signal. The view does
    // not close itself.
    connect(m_popup, &ConfirmPopupView::finished, this, [this](ConfirmPopupView::Result result) {
        if (result == ConfirmPopupView::Result::confirmed)
            Q_EMIT continued();
    });
    // Focus given to this view goes on to the popup.
    setFocusProxy(m_popup);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (placement == Placement::fullScreen) {
        // The alignment keeps the sheet at its own size in the middle; without one, as in the
        // other branch, the popup fills the whole cell.
        layout->addWidget(new PopupSheet(m_popup, this), 0, 0, Qt::AlignCenter);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        m_popup->setParent(this);
        layout->addWidget(m_popup, 0, 0);
    }
}

void ErrorPopupView::paintEvent(QPaintEvent*)
{
    if (m_placement != Placement::fullScreen)
        return;
    // Over the whole window: nothing of the window shows through behind a full-screen error.
    QPainter painter(this);
    painter.fillRect(rect(), ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)));
}

} // namespace tarnwick
