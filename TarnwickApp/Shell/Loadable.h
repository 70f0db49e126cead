#pragma once

namespace tarnwick {

// A domain service that reads its data from the local store: at start-up and after an account
// migration. Never throws; a failure stays with the service as its loading error.
class Loadable
{
public:
    virtual ~Loadable() = default;
    virtual void load() = 0;
};

// Binds any service with a `load()` to the seam (the app-group, session, schedule, berry and time-limit
// services).
template <typename Service> class LoadableService final : public Loadable
{
public:
    explicit LoadableService(Service& service)
        : m_service(service)
    { }
    void load() override { m_service.load(); }

private:
    Service& m_service;
};

} // namespace tarnwick
