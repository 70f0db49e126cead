#include "TarnwickApp/Articles/ArticleWebRules.h"

namespace tarnwick::ArticleWebRules {

webview::NavigationDecision decideNavigation(const webview::NavigationRequest& request)
{
    // Only the program loads a page by address ("typed"); the article's markup can start every other kind.
    if (request.mainFrame && request.kind == webview::NavigationKind::typed)
        return { true, {} };
    const QString scheme = request.url.scheme();
    if (request.mainFrame && request.kind == webview::NavigationKind::linkClicked
        && (scheme == u"http" || scheme == u"https"))
        return { false, request.url };
    return { false, {} };
}

namespace {
QString loadMark(int load)
{
    return QStringLiteral("tarnwick-load-%1").arg(load);
}
} // namespace

QString markedPage(const QString& html, int load)
{
    // After the closing tag, a comment becomes the document's last node once the parser reaches it.
    return html + QStringLiteral("<!--") + loadMark(load) + QStringLiteral("-->");
}

bool isReady(const QVariant& result, int load)
{
    return result.typeId() == QMetaType::QString && result.toString() == loadMark(load);
}

std::optional<double> measuredHeight(const QVariant& result)
{
    bool ok = false;
    const double height = result.toDouble(&ok);
    const bool number = result.typeId() == QMetaType::Double || result.typeId() == QMetaType::Int
        || result.typeId() == QMetaType::LongLong || result.typeId() == QMetaType::UInt
        || result.typeId() == QMetaType::ULongLong;
    if (!number || !ok || !(height > 0))
        return std::nullopt;
    return height;
}

} // namespace tarnwick::ArticleWebRules
