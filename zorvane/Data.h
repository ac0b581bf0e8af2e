#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mbs/io/MbsListBase.h"
#include "mbs/io/MbsReader.h"
#include "zorvane/behavior/Behavior.h"
#include "zorvane/io/AbstractReader.h"
#include "zorvane/io/mbs/game/MbsGame.h"
#include "zorvane/io/mbs/snippet/MbsSnippetDef.h"
#include "zorvane/models/Resource.h"
#include "zorvane/models/actor/ActorType.h"

namespace zorvane {

// A map whose missing values are made on demand. A key whose initializer gave null is asked
// again on every later get.
template <class Key, class T>
class LazyMap {
public:
    using Ptr = std::shared_ptr<T>;
    explicit LazyMap(std::function<Ptr(const Key&)> initializer = {}) : initializer(std::move(initializer)) {}
    Ptr get(const Key& key)
    {
        if (auto found = map.find(key); found != map.end() && found->second) return found->second;
        Ptr value = initializer ? initializer(key) : nullptr;
        map[key] = value;
        return value;
    }
    void set(const Key& key, Ptr value) { map[key] = std::move(value); }
    std::unordered_map<Key, Ptr> map;
    std::function<Ptr(const Key&)> initializer;
};

// The catalogue of the game's data: the four data files, and the resource models and
// behaviour templates decoded from them on first use, by id or by name.
class Data {
public:
    static constexpr const char* GAME_FILE = "assets/data/game.mbs";
    static constexpr const char* RESOURCES_FILE = "assets/data/resources.mbs";
    static constexpr const char* SCENES_FILE = "assets/data/scenes.mbs";
    static constexpr const char* BEHAVIORS_FILE = "assets/data/behaviors.mbs";

    // Opens the catalogue on first use. Raises a TextError when the game file is missing and
    // MbsError when a data file has another version or schema.
    static Data& get();
    static bool isOpen() { return instance != nullptr; }
    static void resetStatics();
    // A new reader over the game file and its root, for reading the initial game attributes
    // again after the catalogue released its own. Null root when the file is gone or no game.
    struct GameFile {
        std::unique_ptr<::mbs::io::MbsReader> reader;
        std::shared_ptr<io::mbs::game::MbsGame> game; // reads through `reader`
    };
    static GameFile readGameMbs();
    // Traces that one of the data files holds no `what` where its root should: "<who> - <file>
    // holds no <what>."
    static void traceHoldsNo(std::string_view who, std::string_view file, std::string_view what);

    Data();
    ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    std::vector<std::unique_ptr<io::AbstractReader>> readers;
    // Released by the game model once it has read them.
    std::unique_ptr<::mbs::io::MbsReader> gameMbs;
    std::unique_ptr<::mbs::io::MbsReader> sceneListMbs;
    // Null when the file is missing: the catalogue then knows no resources / behaviours.
    std::unique_ptr<::mbs::io::MbsReader> resourceListMbs;
    std::unique_ptr<::mbs::io::MbsReader> behaviorListMbs;

    LazyMap<int32_t, models::Resource> resources;
    LazyMap<std::string, models::Resource> resourceMap; // sprites under "Sprite_" + name
    LazyMap<int32_t, behavior::Behavior> behaviors;

    std::unordered_map<int32_t, int32_t> resourceLookup; // id -> dynamic slot address
    std::unordered_map<std::string, int32_t> resourceNameLookup;
    std::unordered_map<int32_t, int32_t> behaviorLookup; // id -> definition record address
    bool actorTypesLoaded = false;

    models::ResourcePtr loadResourceFromMbs(int32_t id);
    models::ResourcePtr loadResourceFromMbsByName(const std::string& name);
    models::ResourcePtr readResource(const std::string& typeName, ::mbs::core::MbsObject& record);
    void loadAllResourcesOfType(const ::mbs::core::MbsType* type);
    behavior::BehaviorPtr loadBehaviorFromMbs(int32_t id);
    std::vector<models::actor::ActorTypePtr> getAllActorTypes();
    void loadAtlas(int32_t atlasID);
    void unloadAtlas(int32_t atlasID);
    void reloadScaledResources();

private:
    void loadAll();
    void loadReaders();
    void scanBehaviorMbs();
    void scanResourceMbs();
    static std::string nameKey(const models::Resource& resource);
    static bool isResourceType(const ::mbs::core::MbsType* type);

    static inline std::unique_ptr<Data> instance;
    std::vector<uint8_t> gameBytes; // fetched by the constructor, read by loadAll
    std::unique_ptr<io::mbs::snippet::MbsSnippetDef> behaviorReader; // over behaviorListMbs
    ::mbs::io::MbsObjectPool resourceReaderPool;
};

} // namespace zorvane
