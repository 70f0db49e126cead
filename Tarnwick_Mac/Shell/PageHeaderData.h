#pragma once

#include "TarnwickCore/Localization.h"
#include "Tarnwick_Mac/Shell/ShellImage.h"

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
