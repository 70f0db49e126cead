#pragma once

#include "TarnwickDesign/Components/ConfirmPopupView.h"

#include <QWidget>

namespace tarnwick {

class DeleteAppGroupViewModel;

// The popup that asks before an app group is deleted: "Delete <name>?", Cancel and a destructive Delete.
class DeleteAppGroupConfirmView final : public QWidget
{
    Q_OBJECT
public:
    explicit DeleteAppGroupConfirmView(DeleteAppGroupViewModel& model, QWidget* parent = nullptr);

    ConfirmPopupView* popup() const { return m_popup; }
    // What the popup shows for a group whose title is `title`.
    static ConfirmPopupView::Content content(const QString& title);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ConfirmPopupView* m_popup;
};

} // namespace tarnwick
