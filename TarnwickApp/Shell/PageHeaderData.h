#pragma once

#include "TarnwickApp/Shell/ShellImage.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {

// What a page's header shows.
struct PageHeaderData
{
    LocalizedText title;
    LocalizedText subtitle;
    ShellImage icon;

    bool operator==(const PageHeaderData&) const = default;
};

} // namespace tarnwick
