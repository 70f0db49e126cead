#pragma once

#include "TarnwickApp/Shell/AppPage.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>

namespace tarnwick {

// Keeps each page's view model once its page is first shown, for as long as this lives, so a page keeps
// its state however often the user switches away and back. Main thread.
class PageModels final
{
public:
    PageModels();
    ~PageModels();
    PageModels(const PageModels&) = delete;
    PageModels& operator=(const PageModels&) = delete;

    // The page's model, made by `make` the first time.
    QObject& keep(const AppPage& page, const std::function<std::unique_ptr<QObject>()>& make);

    template <typename Model>
    Model& keep(const AppPage& page, const std::function<std::unique_ptr<Model>()>& make)
    {
        return static_cast<Model&>(keep(page,
            std::function<std::unique_ptr<QObject>()>([&make] { return std::unique_ptr<QObject>(make()); })));
    }

    // The page's model when it has been made, else nullptr.
    QObject* find(const AppPage& page) const;

private:
    std::map<AppPage, std::unique_ptr<QObject>> m_models;
};

} // namespace tarnwick
