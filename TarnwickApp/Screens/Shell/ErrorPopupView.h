#pragma once

#include "TarnwickApp/Shell/ErrorPopupContent.h"

#include <QWidget>
#include <exception>

namespace tarnwick {

class ConfirmPopupView;

// What the user sees for an error popup: the fixed title, the error's own message and Continue, which
// is left out for a fatal error. As a sheet it is the bare popup (the host draws the sheet); full-screen
// it covers the whole window and centres the popup on its sheet. The content is the same either way.
class ErrorPopupView final : public QWidget
{
    Q_OBJECT
public:
    enum class Placement
    {
        sheet,
        fullScreen
    };

    ErrorPopupView(const std::exception_ptr& error, Placement placement, QWidget* parent = nullptr);

    const ErrorPopupContent& content() const { return m_content; }
    Placement placement() const { return m_placement; }
    ConfirmPopupView* popup() const { return m_popup; }

Q_SIGNALS:
    // Continue was chosen: the host closes the popup and shows the next one.
    void continued();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErrorPopupContent m_content;
    Placement m_placement;
    ConfirmPopupView* m_popup;
};

} // namespace tarnwick
