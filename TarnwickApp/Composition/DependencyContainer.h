#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tarnwick {

// The program's one owner of its long-lived objects: a factory per registered type, one instance per
// type built on the first request (resolving its collaborators through the container), kept for the
// life of the container and destroyed in the reverse order of building. A type is registered either
// as itself or as an interface its instance implements. Main thread only.
class DependencyContainer final
{
public:
    DependencyContainer() = default;
    // Destroys the instances, the last one built first.
    ~DependencyContainer();
    DependencyContainer(const DependencyContainer&) = delete;
    DependencyContainer& operator=(const DependencyContainer&) = delete;

    // Registers (or, before it is built, replaces) how `T` is made. Replacing a type already built is
    // a programming error and stops the program.
    template <typename T> void registerType(std::function<std::unique_ptr<T>(DependencyContainer&)> factory)
    {
        addRegistration(typeid(T), [factory = std::move(factory)](DependencyContainer& c) -> Holder {
            std::unique_ptr<T> instance = factory(c);
            T* pointer = instance.get();
            return { pointer,
                std::shared_ptr<void>(instance.release(), [](void* p) { delete static_cast<T*>(p); }) };
        });
    }

    // Hands an instance built elsewhere to the container, which owns it from now on.
    template <typename T> void registerInstance(std::unique_ptr<T> instance)
    {
        auto shared = std::make_shared<std::unique_ptr<T>>(std::move(instance));
        registerType<T>([shared](DependencyContainer&) { return std::move(*shared); });
    }

    // The one instance of `T`, built now if this is the first request. A type without a registration,
    // a factory that returns nothing or a cycle between factories stops the program: each is a
    // mistake in the assembly, never a condition the program can recover from.
    template <typename T> T& resolve() { return *static_cast<T*>(resolveRaw(typeid(T))); }

    // As resolve(), but nothing for a type that has no registration.
    template <typename T> T* tryResolve()
    {
        if (!isRegistered<T>())
            return nullptr;
        return &resolve<T>();
    }

    template <typename T> bool isRegistered() const { return m_registrations.count(typeid(T)) != 0; }

    // Whether `T` has been built already (without building it).
    template <typename T> bool isBuilt() const { return m_instances.count(typeid(T)) != 0; }

private:
    struct Holder
    {
        void* pointer = nullptr;
        std::shared_ptr<void> owner;
    };
    using Factory = std::function<Holder(DependencyContainer&)>;

    void addRegistration(std::type_index type, Factory factory);
    void* resolveRaw(std::type_index type);

    std::unordered_map<std::type_index, Factory> m_registrations;
    std::unordered_map<std::type_index, void*> m_instances;
    std::vector<std::type_index> m_building;
    // In the order built; destroyed from the back.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_owned;
};

} // namespace tarnwick
