#pragma once

#include "TarnwickApp/Shell/AppPopup.h"

namespace tarnwick {

class ViewManager;

// What a popup's view model may do to the popup it shows in, in place of the whole navigation state:
// close it, or put another popup in its place. Closing runs from the event loop, so the model finishes
// what it is doing before it is removed; the next waiting popup then shows.
class PopupHandle
{
public:
    // A handle on the popup on screen of `viewManager`.
    PopupHandle(ViewManager& viewManager);

    void close() const;
    // Shows `popup` in place of this one, after the short transition a replacing popup waits.
    void replaceWith(const AppPopup& popup) const;

private:
    ViewManager* m_viewManager;
};

} // namespace tarnwick
