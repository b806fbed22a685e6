#pragma once

#include "base/fields/fields.h"
#include "game/ground/content/configs/config_manager.h"

namespace corvane {

// The way to the config database. Until start-up has set one, and after a restart has released it, everything here
// gives nothing.
//
// The database belongs to the thread that set it, so a server on a thread of the same process has its own.
class ResourceSystem {
public:
    static constexpr std::string_view ResourcesPath = "Assets/Resources/";
    static constexpr std::string_view DatabaseFileName = "assets.bin";

    static const Ptr<IConfigManager>& Configs();
    static void SetConfigs(Ptr<IConfigManager> configs);
    static void ReleaseInstance() { SetConfigs(nullptr); }

    // Reads the asset database into the resolver. Throws on a truncated entry.
    static void LoadDatabase(IAssetResolver& resolver, IConfigsReader& configsReader);

    // Whether the asset database knows the id.
    static bool Exists(uint32_t id) { return ResolveId(id) != nullptr; }
    static bool Exists(ResourceId id) { return Exists(id.Id); }
    static const std::string* ResolveId(uint32_t id);
    // The id's path, or else its number.
    static std::string NameOf(uint32_t id);

    // Null if the record is missing or is no T. T may be an interface.
    template <class T>
    static Ptr<T> Load(uint32_t id) {
        return Configs() ? Configs()->Load(id, typeid(T)).template As<T>() : nullptr;
    }

    template <class T>
    static Ptr<T> Load(ResourceId id) {
        return Load<T>(id.Id);
    }

    template <class T>
    static Ptr<T> LoadSingleton() {
        return Configs() ? Configs()->LoadSingleton(ClassOf<T>()).template As<T>() : nullptr;
    }

    template <class T>
    static Ptr<T> Create(std::string name, std::optional<uint32_t> id = {}) {
        return Configs() ? Configs()->Create(ClassOf<T>(), std::move(name), id).template As<T>() : nullptr;
    }

    template <class T>
    static Ptr<T> CreateSingleton() {
        return Configs() ? Configs()->CreateSingleton(ClassOf<T>()).template As<T>() : nullptr;
    }
};

} // namespace corvane
