#pragma once

#include <QCoroTask>
#include <exception>
#include <optional>
#include <utility>

namespace tarnwick {

// What an awaited task came to: its value, or the error it failed with.
template <typename T> struct Attempt
{
    std::optional<T> value;
    std::exception_ptr failure;
};

template <typename T> QCoro::Task<Attempt<T>> attempt(QCoro::Task<T> task)
{
    Attempt<T> result;
    try {
        result.value = co_await std::move(task);
    } catch (...) {
        result.failure = std::current_exception();
    }
    co_return result;
}

// What an awaited task without a value came to: the error it failed with, or null.
template <> struct Attempt<void>
{
    std::exception_ptr failure;
};

inline QCoro::Task<Attempt<void>> attempt(QCoro::Task<> task)
{
    Attempt<void> result;
    try {
        co_await std::move(task);
    } catch (...) {
        result.failure = std::current_exception();
    }
    co_return result;
}

} // namespace tarnwick
