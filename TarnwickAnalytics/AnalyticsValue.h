#pragma once

#include <QMap>
#include <QString>
#include <concepts>
#include <optional>
#include <variant>

class QJsonValue;

namespace tarnwick {

// One parameter or trait value: a text, a 64-bit integer, a 64-bit double or a Boolean. The kinds are
// kept apart everywhere: int 1 and double 1.0 are different values.
class AnalyticsValue
{
public:
    enum class Kind
    {
        string = 0,
        integer = 1,
        real = 2,
        boolean = 3
    };

    AnalyticsValue()
        : m_value(QString())
    { }
    AnalyticsValue(QString text)
        : m_value(std::move(text))
    { }
    AnalyticsValue(const char* utf8)
        : m_value(QString::fromUtf8(utf8))
    { }
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) AnalyticsValue(I number)
        : m_value(qint64(number))
    { }
    template <std::floating_point F>
    AnalyticsValue(F number)
        : m_value(double(number))
    { }
    template <std::same_as<bool> B>
    AnalyticsValue(B flag)
        : m_value(bool(flag))
    { }

    static AnalyticsValue string(QString text) { return AnalyticsValue(std::move(text)); }
    static AnalyticsValue integer(qint64 number) { return AnalyticsValue(number); }
    static AnalyticsValue real(double number) { return AnalyticsValue(number); }
    static AnalyticsValue boolean(bool flag) { return AnalyticsValue(flag); }

    Kind kind() const { return Kind(m_value.index()); }
    bool isString() const { return kind() == Kind::string; }
    bool isInteger() const { return kind() == Kind::integer; }
    bool isReal() const { return kind() == Kind::real; }
    bool isBoolean() const { return kind() == Kind::boolean; }

    // The payload; the accessor of another kind answers nothing.
    std::optional<QString> stringValue() const;
    std::optional<qint64> integerValue() const;
    std::optional<double> realValue() const;
    std::optional<bool> booleanValue() const;

    // The plain payload.
    const std::variant<QString, qint64, double, bool>& plain() const { return m_value; }

    // Text: strings unchanged, integers in decimal, doubles in the shortest round-tripping form with
    // ".0" kept on whole numbers, Booleans as "true"/"false".
    QString text() const;

    // The bare JSON value: strings quoted and escaped, integers without fraction, doubles in the
    // shortest round-tripping form (a whole double without its fraction), Booleans as literals.
    QByteArray jsonText() const;
    // Reads one JSON value by trying bool, int64, double, text in that order. Null, arrays and
    // objects give nothing.
    static std::optional<AnalyticsValue> fromJson(const QJsonValue& value);

    // Same kind and equal payloads; texts compare under canonical equivalence, doubles by IEEE.
    bool operator==(const AnalyticsValue& other) const;

private:
    std::variant<QString, qint64, double, bool> m_value;
};

size_t qHash(const AnalyticsValue& value, size_t seed = 0);

using AnalyticsParameters = QMap<QString, AnalyticsValue>;

// An optional field as an optional parameter value.
template <typename T> std::optional<AnalyticsValue> optionalAnalyticsValue(const std::optional<T>& value)
{
    if (!value)
        return std::nullopt;
    return AnalyticsValue(*value);
}

// Drops the entries without a value.
AnalyticsParameters compactAnalyticsParameters(
    const QMap<QString, std::optional<AnalyticsValue>>& parameters);

// A JSON object text of a parameter map, written by hand so integers and doubles keep their kinds.
QByteArray analyticsParametersJson(const AnalyticsParameters& parameters);
// A JSON string literal (quoted, escaped) of a text.
QByteArray jsonStringLiteral(const QString& text);

} // namespace tarnwick
