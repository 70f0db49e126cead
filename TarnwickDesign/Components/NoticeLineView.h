#pragma once

#include <QString>
#include <QWidget>

namespace tarnwick {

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

private:
    ThemedLabel* m_text;
};

} // namespace tarnwick
