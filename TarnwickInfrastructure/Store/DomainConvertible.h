#pragma once

#include <concepts>
#include <type_traits>

namespace tarnwick {

// How a stored value becomes its domain value. Each repository specialises this for the entity it
// reads, next to its domain model:
//
//     template <> struct DomainConversion<SessionStoreEntity> {
//         using DomainModel = LockSession;
//         static LockSession toDomain(const SessionStoreEntity& entity); // throws PersistenceError
//     };
//
// toDomain throws, as a rule with PersistenceError, when an attribute is absent or holds an
// unknown value.
template <typename Stored> struct DomainConversion;

template <typename Stored>
concept DomainConvertible = requires(const Stored& stored)
{
    typename DomainConversion<Stored>::DomainModel;
    {
        DomainConversion<Stored>::toDomain(stored)
        } -> std::same_as<typename DomainConversion<Stored>::DomainModel>;
};

template <DomainConvertible Stored> using DomainModelOf = typename DomainConversion<Stored>::DomainModel;

template <DomainConvertible Stored> DomainModelOf<Stored> toDomain(const Stored& stored)
{
    return DomainConversion<Stored>::toDomain(stored);
}

} // namespace tarnwick
