#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QWidget>

namespace tarnwick {

// One thing notifications are for, in the permission popup: an icon beside a title and a line of text,
// on a bordered card.
class NotificationFeatureView final : public QWidget
{
    Q_OBJECT
public:
    NotificationFeatureView(ImageResource icon, const LocalizedText& title, const LocalizedText& description,
        QWidget* parent = nullptr);
};

} // namespace tarnwick
