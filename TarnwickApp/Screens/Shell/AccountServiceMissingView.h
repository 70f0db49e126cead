#pragma once

#include "TarnwickCore/Localization.h"

#include <QWidget>

namespace tarnwick {

// What a page that needs the account server shows in a copy that runs without one, in place of the
// page itself (so nothing of it is made or asks the server): the page's card with the one shared text.
class AccountServiceMissingView final : public QWidget
{
    Q_OBJECT
public:
    explicit AccountServiceMissingView(const LocalizedText& pageTitle, QWidget* parent = nullptr);
};

} // namespace tarnwick
