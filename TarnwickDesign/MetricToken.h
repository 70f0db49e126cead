#pragma once

#include <variant>

namespace tarnwick {

// A metric token: a member of a token set, or a fixed amount that is the same in every theme (the
// derived members and one-off values passed where a token is expected).
template <class Set> class MetricToken
{
public:
    using Member = double Set::*;

    constexpr MetricToken(Member member) // NOLINT: a member pointer is the usual way to name a token
        : m_value(member)
    { }
    static constexpr MetricToken constant(double amount) { return MetricToken(amount); }

    constexpr double resolve(const Set& set) const
    {
        if (const auto* member = std::get_if<Member>(&m_value))
            return set.**member;
        return std::get<double>(m_value);
    }

    bool operator==(const MetricToken&) const = default;

private:
    explicit constexpr MetricToken(double amount)
        : m_value(amount)
    { }
    std::variant<Member, double> m_value;
};

} // namespace tarnwick
