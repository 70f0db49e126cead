#include "TarnwickAnalytics/AnalyticsValue.h"

#include <QHashFunctions>
#include <QJsonValue>
#include <QLocale>
#include <QVariant>
#include <cmath>

namespace tarnwick {
namespace {

QString shortestDouble(double number)
{
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace

std::optional<QString> AnalyticsValue::stringValue() const
{
    if (const auto* v = std::get_if<QString>(&m_value))
        return *v;
    return std::nullopt;
}

std::optional<qint64> AnalyticsValue::integerValue() const
{
    if (const auto* v = std::get_if<qint64>(&m_value))
        return *v;
    return std::nullopt;
}

std::optional<double> AnalyticsValue::realValue() const
{
    if (const auto* v = std::get_if<double>(&m_value))
        return *v;
    return std::nullopt;
}

std::optional<bool> AnalyticsValue::booleanValue() const
{
    if (const auto* v = std::get_if<bool>(&m_value))
        return *v;
    return std::nullopt;
}

QString AnalyticsValue::text() const
{
    switch (kind()) {
    case Kind::string:
        return std::get<QString>(m_value);
    case Kind::integer:
        return QString::number(std::get<qint64>(m_value));
    case Kind::real: {
        const double number = std::get<double>(m_value);
        if (std::isnan(number))
            return QStringLiteral("nan");
        if (std::isinf(number))
            return number > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        QString text = shortestDouble(number);
        if (!text.contains(u'.') && !text.contains(u'e'))
            text += QStringLiteral(".0");
        return text;
    }
    case Kind::boolean:
        return std::get<bool>(m_value) ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

QByteArray AnalyticsValue::jsonText() const
{
    switch (kind()) {
    case Kind::string:
        return jsonStringLiteral(std::get<QString>(m_value));
    case Kind::integer:
        return QByteArray::number(std::get<qint64>(m_value));
    case Kind::real: {
        const double number = std::get<double>(m_value);
        // JSON has no literal for these; a text keeps the record readable instead of losing the file.
        if (std::isnan(number))
            return QByteArrayLiteral("\"NaN\"");
        if (std::isinf(number))
            return number > 0 ? QByteArrayLiteral("\"Infinity\"") : QByteArrayLiteral("\"-Infinity\"");
        return shortestDouble(number).toLatin1();
    }
    case Kind::boolean:
        return std::get<bool>(m_value) ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    }
    return {};
}

std::optional<AnalyticsValue> AnalyticsValue::fromJson(const QJsonValue& value)
{
    if (value.isBool())
        return AnalyticsValue(value.toBool());
    if (value.isDouble()) {
        // The parser keeps integers that fit 64 bits exactly; a whole double in range reads as an
        // integer too, anything else stays a double.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return AnalyticsValue(variant.toLongLong());
        const double number = value.toDouble();
        constexpr double twoTo63 = 9223372036854775808.0;
        if (std::isfinite(number) && std::trunc(number) == number && number >= -twoTo63 && number < twoTo63)
            return AnalyticsValue(qint64(number));
        return AnalyticsValue(number);
    }
    if (value.isString())
        return AnalyticsValue(value.toString());
    return std::nullopt;
}

bool AnalyticsValue::operator==(const AnalyticsValue& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::string: {
        const QString& a = std::get<QString>(m_value);
        const QString& b = std::get<QString>(other.m_value);
        return a == b
            || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
    }
    case Kind::integer:
        return std::get<qint64>(m_value) == std::get<qint64>(other.m_value);
    case Kind::real:
        return std::get<double>(m_value) == std::get<double>(other.m_value);
    case Kind::boolean:
        return std::get<bool>(m_value) == std::get<bool>(other.m_value);
    }
    return false;
}

size_t qHash(const AnalyticsValue& value, size_t seed)
{
    seed = qHashMulti(seed, int(value.kind()));
    switch (value.kind()) {
    case AnalyticsValue::Kind::string:
        return ::qHash(value.stringValue()->normalized(QString::NormalizationForm_C), seed);
    case AnalyticsValue::Kind::integer:
        return ::qHash(*value.integerValue(), seed);
    case AnalyticsValue::Kind::real: {
        const double number = *value.realValue();
        return ::qHash(number == 0.0 ? 0.0 : number, seed);
    }
    case AnalyticsValue::Kind::boolean:
        return ::qHash(*value.booleanValue(), seed);
    }
    return seed;
}

AnalyticsParameters compactAnalyticsParameters(const QMap<QString, std::optional<AnalyticsValue>>& parameters)
{
    AnalyticsParameters result;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (it.value())
            result.insert(it.key(), *it.value());
    }
    return result;
}

QByteArray jsonStringLiteral(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out.append('"');
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out.append("\\u00");
                out.append(hex[u >> 4]);
                out.append(hex[u & 0xf]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
    return out;
}

QByteArray analyticsParametersJson(const AnalyticsParameters& parameters)
{
    QByteArray out("{");
    bool first = true;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (!first)
            out.append(',');
        first = false;
        out.append(jsonStringLiteral(it.key()));
        out.append(':');
        out.append(it.value().jsonText());
    }
    out.append('}');
    return out;
}

} // namespace tarnwick
