/*
 * Builds a scrolling column for rows, takes single rows out of it, and turns typing aids off for a
 * text field.
 */
#include "TarnwickApp/Screens/Common/ScrollingRows.h"

#include "TarnwickDesign/Components/TextInputView.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarnwick::ScrollingRows {

QScrollArea* make(QWidget* parent, QVBoxLayout*& rows, const QString& name)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(area);
    rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The stretch takes the spare height, which keeps the rows at the top. A new row has to be
    // inserted before it; one appended after it would sit at the bottom.
    rows->addStretch(1);
    area->setWidget(content);
    // Set after: the scroll area gives the widget it takes a background of the window's colour.
    content->setAutoFillBackground(false);
    return area;
}

void retire(QWidget* row)
{
    row->hide();
    // Losing its parent also takes the row out of its layout, so the remaining rows close up.
    row->setParent(nullptr);
    row->deleteLater();
}

void noAutocorrection(TextInputView* input)
{
    if (QLineEdit* line = input->lineEdit())
        line->setInputMethodHints(
            line->inputMethodHints() | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

} // namespace tarnwick::ScrollingRows
