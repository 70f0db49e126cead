/*
 * Holds event names and parameters to the header's limits. sanitizedParameters caps the number of
 * entries and sends each kept value through sanitizedValue, which shortens long texts; the inputs
 * stay unchanged.
 */
#include "TarnwickAnalytics/AnalyticsEventRules.h"

#include "TarnwickCore/Graphemes.h"

namespace tarnwick::AnalyticsEventRules {

bool isValidEventName(const QString& name)
{
    if (name.isEmpty() || name.size() > maxEventNameLength)
        return false;
    if (!(name.front() >= u'a' && name.front() <= u'z'))
        return false;
    for (const QChar c : name) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
        if (!ok)
            return false;
    }
    return true;
}

AnalyticsValue sanitizedValue(const AnalyticsValue& value)
{
    const auto text = value.stringValue();
    // A grapheme takes at least one code unit, so a short text needs no segmentation.
    if (!text || text->size() <= maxStringValueLength)
        return value;
    // size() counts UTF-16 units, so 60 emoji of two units each measure 120 and get this far, yet
    // pass whole as 60 graphemes.
    if (graphemeCount(*text) <= maxStringValueLength)
        return value;
    return AnalyticsValue(graphemePrefix(*text, maxStringValueLength));
}

AnalyticsParameters sanitizedParameters(const AnalyticsParameters& parameters)
{
    AnalyticsParameters result;
    int kept = 0;
    // With 30 keys, the last five in key order are dropped.
    for (auto it = parameters.cbegin(); it != parameters.cend() && kept < maxParameterCount; ++it, ++kept)
        result.insert(it.key(), sanitizedValue(it.value()));
    return result;
}

} // namespace tarnwick::AnalyticsEventRules
