#pragma once

#include "TarnwickApp/Shell/PageTable.h"

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

PageEntry articlesPageEntry();
// The articles page with its reader; its model is made once, when the page is first shown, and kept
// for the life of the window's routes.
void registerArticlesRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
