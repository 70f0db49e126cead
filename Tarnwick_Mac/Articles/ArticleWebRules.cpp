/*
 * Decides which navigations an article page may make and whether a measured height is usable.
 */
#include "Tarnwick_Mac/Articles/ArticleWebRules.h"

namespace tarnwick::ArticleWebRules {

webview::NavigationDecision decideNavigation(const webview::NavigationRequest& request)
{
    if (request.kind != webview::NavigationKind::linkClicked)
        return { true, {} };
    const QString scheme = request.url.scheme();
    if (scheme == u"http" || scheme == u"https")
        return { false, request.url };
    return { false, {} };
}

std::optional<double> measuredHeight(const QVariant& result)
{
    bool ok = false;
    const double height = result.toDouble(&ok);
    const bool number = result.typeId() == QMetaType::Double || result.typeId() == QMetaType::Int
        || result.typeId() == QMetaType::LongLong || result.typeId() == QMetaType::UInt
        || result.typeId() == QMetaType::ULongLong;
    // Written as !(height > 0) so that NaN is refused too.
    if (!number || !ok || !(height > 0))
        return std::nullopt;
    return height;
}

} // namespace tarnwick::ArticleWebRules
