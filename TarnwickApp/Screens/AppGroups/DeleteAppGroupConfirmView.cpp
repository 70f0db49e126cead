#include "TarnwickApp/Screens/AppGroups/DeleteAppGroupConfirmView.h"

#include "TarnwickApp/AppGroups/DeleteAppGroupViewModel.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tarnwick {
namespace {

constexpr LocalizedText kSubtitle { "Mac", "appGroups.delete.subtitle",
    "Sessions won't be able to use it any more. This can't be undone." };

} // namespace

ConfirmPopupView::Content DeleteAppGroupConfirmView::content(const QString& title)
{
    ConfirmPopupView::Content content;
    // The group's name is outside text: it is shown as it is, never looked up or interpreted.
    content.title = title;
    content.subtitle = kSubtitle;
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = ButtonLabels::delete_;
    content.confirmRole = ThemeButtonRole::destructive;
    return content;
}

DeleteAppGroupConfirmView::DeleteAppGroupConfirmView(DeleteAppGroupViewModel& model, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(AppGroupsIds::deletePopup);
    m_popup = ConfirmPopupView::fill(
        this, content(model.title()), nullptr, [&model] { model.confirm(); }, [&model] { model.cancel(); });
}

void DeleteAppGroupConfirmView::keyPressEvent(QKeyEvent* event)
{
    // Escape and Return that land on the frame mean the popup's Cancel and Delete, not the host's own
    // dismissal (which would skip going back to the editor sheet).
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QCoreApplication::sendEvent(m_popup, event);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace tarnwick
