#pragma once

#include "TarnwickCore/Localization.h"

#include <QString>
#include <QWidget>

namespace tarnwick {

class ButtonView;
class ThemedLabel;

// One line under a window's pages that says something is wrong and stays until it is mended (the store
// cannot be written, the browser bridge is down): a warning sign and a text that wraps. Hidden while it
// has no text. Every such line in the program looks the same.
class NoticeLineView final : public QWidget
{
    Q_OBJECT
public:
    // The line and its text carry the given object names, so tests and tools find them.
    NoticeLineView(const QString& objectName, const QString& textObjectName, QWidget* parent = nullptr);

    // Shows the text (plain text), or hides the line when it is empty. The text is laid out again only
    // when it changes, so a caller may set it on every state change.
    void setText(const QString& text);
    QString text() const;

    // A small button after the text that mends what the line reports (Try Again, say): made on the
    // first call, shown while the line is and `setActionShown` allows it.
    void setAction(const QString& objectName, const LocalizedText& title);
    void setActionShown(bool shown);
    ButtonView* action() const { return m_action; }

Q_SIGNALS:
    void actionTriggered();

private:
    ThemedLabel* m_text;
    ButtonView* m_action = nullptr;
};

} // namespace tarnwick
