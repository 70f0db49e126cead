#pragma once

#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tarnwick {

class TextInputView;

// The pieces of the pickers' scrolling lists of rows.
namespace ScrollingRows {

// A scrolling list whose rows stack from the top with no gap; `rows` ends with a stretch.
QScrollArea* make(QWidget* parent, QVBoxLayout*& rows, const QString& name);
// A row whose click changed the list may be among the rows going: it leaves the view now and is deleted
// once that click has returned.
void retire(QWidget* row);
// Names and addresses are typed as they are: no predictions, no capitals.
void noAutocorrection(TextInputView* input);

} // namespace ScrollingRows
} // namespace tarnwick
