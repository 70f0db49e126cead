#pragma once

#include "TarnwickApp/Screens/Shell/ShellViewProviders.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace tarnwick {

class ViewManager;

// Shows the navigation state's current popup over the window it covers: an ordinary popup as a sheet
// centred on a dimmed window, the full-screen error as a canvas-coloured overlay over everything. It
// builds the error popups itself and looks every other popup's route up in the provider. It keeps no
// state of its own: what it shows follows `ViewManager.currentPopup`, and the next queued popup shows
// as soon as the current one is closed.
class PopupHost final : public QWidget
{
    Q_OBJECT

public:
    PopupHost(ViewManager& viewManager, PopupViewProvider popups, QWidget* parent);

    // Closes the popup on screen; the next waiting one follows (from the event loop).
    void closePopup();

    // The popup shown now and its view (nullptr when none).
    const std::optional<AppPopup>& shownPopup() const { return m_shown; }
    QWidget* popupView() const { return m_view; }
    bool isShowingSheet() const { return m_shown && !m_shown->isFullScreen(); }
    bool isShowingFullScreen() const { return m_shown && m_shown->isFullScreen(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void clear();
    void applyTheme();

    ViewManager& m_viewManager;
    PopupViewProvider m_popups;
    std::optional<AppPopup> m_shown;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_frame;
};

} // namespace tarnwick
