#pragma once

#include <memory>
#include <typeinfo>

namespace tarnwick {

// An immutable value of any type, shared between copies, that compares with the type's own equality.
// It lets the navigation vocabulary carry records of modules it does not build against; the code that
// reads the payload names the type.
class SharedPayload
{
public:
    SharedPayload() = default;

    template <typename T> static SharedPayload of(T value)
    {
        SharedPayload payload;
        payload.m_value = std::make_shared<const T>(std::move(value));
        payload.m_type = &typeid(T);
        payload.m_equal = [](const void* a, const void* b) {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        };
        return payload;
    }

    bool hasValue() const { return m_value != nullptr; }

    // The value when it is a T; nothing otherwise.
    template <typename T> const T* get() const
    {
        if (!m_value || *m_type != typeid(T))
            return nullptr;
        return static_cast<const T*>(m_value.get());
    }

    friend bool operator==(const SharedPayload& a, const SharedPayload& b)
    {
        if (!a.m_value || !b.m_value)
            return !a.m_value && !b.m_value;
        if (*a.m_type != *b.m_type)
            return false;
        return a.m_value == b.m_value || a.m_equal(a.m_value.get(), b.m_value.get());
    }

private:
    std::shared_ptr<const void> m_value;
    const std::type_info* m_type = nullptr;
    bool (*m_equal)(const void*, const void*) = nullptr;
};

} // namespace tarnwick
