#pragma once

#include "game/ground/app/container/service.h"

#include <vector>

namespace corvane {

class IConfigsReader;

// How the runner makes the services of a run without knowing their classes. The boot folder fills it in.
struct ManagerTable {
    struct Arguments {
        Ptr<IConfigsReader> ConfigsReader;
        bool ClearFontAtlases = false;
    };

    // Each in the order of creation. The first go to AppController; the others are only in the container.
    std::vector<Service> (*CreateControllerManagers)(const Arguments& arguments) = nullptr;
    std::vector<Service> (*CreateContainerManagers)(const Arguments& arguments) = nullptr;
    // What the container holds before any manager is made, such as the store's billing.
    std::vector<Service> (*CreateStartServices)() = nullptr;
};

} // namespace corvane
