#pragma once

#include "TarnwickCore/Localization.h"

#include <QString>
#include <QWidget>

namespace tarnwick {

class ButtonView;
class ThemedLabel;

// What a page shows in place of its content when loading it failed: a title, the error's own words and
// Try Again, centred across the page.
class ErrorStateView final : public QWidget
{
    Q_OBJECT
public:
    // Object names of the parts, so tests find them.
    struct Names
    {
        QString view, message, retry;
    };

    ErrorStateView(const LocalizedText& title, const Names& names, QWidget* parent = nullptr);

    // The error's description, shown as plain text.
    void setMessage(const QString& message);
    ButtonView* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

private:
    ThemedLabel* m_message;
    ButtonView* m_retry;
};

} // namespace tarnwick
