/*
 * Opens the game's data files, indexes what the lists hold and decodes single behaviours and
 * resources when they are asked for. Data::get creates the one instance and runs loadAll, which
 * opens the readers, sets up the lazy maps and then scans the lists for ids, names and addresses.
 * A lazy map's loader looks up the address, and for a resource the first reader accepting its type
 * name builds the object, which is then cached under both id and name. Atlas loading and reloading
 * work on the resources in that cache.
 */
#include "zorvane/Data.h"

#include "mbs/core/MbsError.h"
#include "zorvane/io/ActorTypeReader.h"
#include "zorvane/io/Assets.h"
#include "zorvane/io/BehaviorReader.h"
#include "zorvane/io/ResourceReaders.h"
#include "zorvane/io/SpriteReader.h"
#include "zorvane/io/TilesetReader.h"
#include "zorvane/io/mbs/MbsResource.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/actortype/MbsActorType.h"
#include "zorvane/io/mbs/actortype/MbsSprite.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/actor/Sprite.h"

namespace zorvane {

using ::mbs::io::MbsReader;
using models::ResourcePtr;

namespace {

// The reader's reasons know no file name, and a file is read at its opening and later, as the
// catalogue decodes what it holds: whatever the reading, a refused file is named with its reason.
template <class Read>
auto namingFile(const char* path, Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const ::mbs::core::MbsError& error) {
        // The path is put in front of the reason, and a message that already starts with it passes
        // through unchanged, so nested readings of one file do not stack the prefix.
        const std::string prefix = io::Assets::filePath(path) + ": ";
        // A resource read inside another's reading is named once.
        if (std::string_view(error.what()).starts_with(prefix)) throw;
        throw ::mbs::core::MbsError(prefix + error.what());
    }
}

// Takes over the bytes and hands them to the reader. Bytes the reader refuses throw an error that
// carries the file's name.
std::unique_ptr<MbsReader> openReader(const char* path, std::vector<uint8_t> bytes, bool wholeStringTable)
{
    auto reader = std::make_unique<MbsReader>(io::mbs::Typedefs::get(), false, wholeStringTable);
    namingFile(path, [&] { reader->readData(std::move(bytes)); });
    return reader;
}

// A data file the catalogue can do without: missing, it is traced and left unopened.
std::unique_ptr<MbsReader> openOptional(const char* path, bool wholeStringTable)
{
    auto bytes = io::Assets::bytes(path);
    if (!bytes) {
        lang::trace(std::string("Data - Could not load ") + path + ". Check your logs for a possible cause.");
        return nullptr;
    }
    // Only absence is tolerated: a file that is present but refused still throws.
    return openReader(path, std::move(*bytes), wholeStringTable);
}

// The root slot of a list file as a list view of the given kind, or null for another root.
template <class List>
std::shared_ptr<List> rootList(MbsReader* reader)
{
    // A file that was never opened gives null just like a wrong root, so callers need a single
    // check.
    if (!reader) return nullptr;
    return ::mbs::io::viewOf<List>(reader->getRoot());
}

} // namespace

void Data::traceHoldsNo(std::string_view who, std::string_view file, std::string_view what)
{
    // Built in one string: gcc 12 at -O2 takes a chain of + over a constant file name for a copy
    // past the end of the temporary string (-Warray-bounds), which it is not.
    std::string message(who);
    message.append(" - ").append(file).append(" holds no ").append(what).append(".");
    lang::trace(message);
}

// The instance is stored only once loadAll has succeeded, so a load that throws leaves none behind
// and the next call tries again. Nothing reached from loadAll may call get(), since it would find
// no instance and start another load.
Data& Data::get()
{
    if (!instance) {
        auto data = std::make_unique<Data>();
        data->loadAll();
        instance = std::move(data);
    }
    return *instance;
}

// References obtained from get() dangle after this; the next get() reads the files again.
void Data::resetStatics() { instance.reset(); }

// Opens the game file separately from the catalogue. Both members stay empty when the file is
// missing. The view is made from the reader's root, so the two are handed over together.
Data::GameFile Data::readGameMbs()
{
    GameFile file;
    auto bytes = io::Assets::bytes(GAME_FILE);
    if (!bytes) return file;
    file.reader = openReader(GAME_FILE, std::move(*bytes), true);
    file.game = namingFile(GAME_FILE, [&] { return ::mbs::io::viewOf<io::mbs::game::MbsGame>(file.reader->getRoot()); });
    return file;
}

// Only fetches the bytes; loadAll decodes them. Unlike the list files this one is required, so its
// absence throws.
Data::Data()
{
    auto bytes = io::Assets::bytes(GAME_FILE);
    if (!bytes) throw lang::TextError("Data - Could not load game. Check your logs for a possible cause.");
    gameBytes = std::move(*bytes);
}

Data::~Data() = default;

// Runs once per object, because the bytes fetched by the constructor are moved out here. The list
// files have to be open before the scans at the end, which read them.
void Data::loadAll()
{
    gameMbs = openReader(GAME_FILE, std::move(gameBytes), true);
    gameBytes = {};
    sceneListMbs = openOptional(SCENES_FILE, true);
    resourceListMbs = openOptional(RESOURCES_FILE, false);
    behaviorListMbs = openOptional(BEHAVIORS_FILE, false);
    // The loaders run long after this method has returned, so each names its file itself. They
    // capture this, so the object must stay at its address, which holding it by unique_ptr
    // ensures.
    behaviors = LazyMap<int32_t, behavior::Behavior>(
        [this](const int32_t& id) { return namingFile(BEHAVIORS_FILE, [&] { return loadBehaviorFromMbs(id); }); });
    resources = LazyMap<int32_t, models::Resource>(
        [this](const int32_t& id) { return namingFile(RESOURCES_FILE, [&] { return loadResourceFromMbs(id); }); });
    resourceMap = LazyMap<std::string, models::Resource>([this](const std::string& name) {
        return namingFile(RESOURCES_FILE, [&] { return loadResourceFromMbsByName(name); });
    });
    loadReaders();
    namingFile(BEHAVIORS_FILE, [this] { scanBehaviorMbs(); });
    namingFile(RESOURCES_FILE, [this] { scanResourceMbs(); });
}

// readResource takes the first reader that accepts a type name, so the order here decides if two
// accept the same one.
void Data::loadReaders()
{
    readers.clear();
    readers.push_back(std::make_unique<io::BackgroundReader>());
    readers.push_back(std::make_unique<io::SoundReader>());
    readers.push_back(std::make_unique<io::TilesetReader>());
    readers.push_back(std::make_unique<io::ActorTypeReader>());
    readers.push_back(std::make_unique<io::SpriteReader>());
    readers.push_back(std::make_unique<io::FontReader>());
}

void Data::scanBehaviorMbs()
{
    behaviorLookup.clear();
    // behaviorReader is not created in this case, but the lookup is empty too, so
    // loadBehaviorFromMbs returns before it would use it.
    if (!behaviorListMbs) return;
    behaviorReader = std::make_unique<io::mbs::snippet::MbsSnippetDef>(*behaviorListMbs);
    auto list = rootList<::mbs::io::MbsList>(behaviorListMbs.get());
    // The element type is checked because the loop below casts each element to MbsSnippetDef
    // without a further test.
    if (!list || list->type != io::mbs::snippet::MbsSnippetDef::staticType()) {
        traceHoldsNo("Data", BEHAVIORS_FILE, "list of behaviours");
        return;
    }
    for (int32_t i = 0; i < list->length(); ++i) {
        // Taken before getNextObject, which moves the list on to the following element.
        int32_t address = list->elementAddress;
        auto& definition = static_cast<io::mbs::snippet::MbsSnippetDef&>(list->getNextObject());
        behaviorLookup[definition.getId()] = address;
    }
}

// Records where each resource lies without decoding it. A slot begins with a type code, followed
// four bytes later by the address of the record, and a view placed at that address gives the id
// and name. The slot, not the record's address, is kept, because loadResourceFromMbs needs the
// type code as well.
void Data::scanResourceMbs()
{
    resourceLookup.clear();
    resourceNameLookup.clear();
    resourceReaderPool.clear();
    auto list = rootList<::mbs::io::MbsDynamicList>(resourceListMbs.get());
    if (!list) {
        // A file that could not be opened has already been traced by openOptional; only a wrong
        // root is reported here.
        if (resourceListMbs) traceHoldsNo("Data", RESOURCES_FILE, "list of resources");
        return;
    }
    io::mbs::MbsResource view(*resourceListMbs);
    const auto* spriteType = io::mbs::actortype::MbsSprite::staticType();
    for (int32_t i = 0; i < list->length(); ++i) {
        const int32_t slot = list->elementAddress;
        // Advanced before the type is tested, so that a skipped slot does not stall the walk.
        list->elementAddress = ::mbs::io::addressPlus(list->elementAddress, list->elementSize);
        const auto* type = resourceListMbs->readTypecode(slot);
        if (!isResourceType(type)) continue; // a slot of null, a number or a list is no resource
        view.setAddress(resourceListMbs->readInt(::mbs::io::addressPlus(slot, 4)));
        const int32_t id = view.getId();
        resourceLookup[id] = slot;
        // The prefix keeps a sprite apart from another resource of the same name: a sprite "Hero"
        // is filed as "Sprite_Hero". nameKey has to build the same key.
        resourceNameLookup[(type == spriteType ? "Sprite_" : "") + view.getName()] = id;
    }
}

// Climbs from the type through its parents until it meets MbsResource. A null type or one that is
// not composed fails the cast and gives false.
bool Data::isResourceType(const ::mbs::core::MbsType* type)
{
    const auto* resource = io::mbs::MbsResource::staticType();
    for (const auto* composed = dynamic_cast<const ::mbs::core::ComposedType*>(type); composed;
         composed = composed->getParent()) {
        if (composed == resource) return true;
    }
    return false;
}

ResourcePtr Data::loadResourceFromMbs(int32_t id)
{
    auto found = resourceLookup.find(id);
    if (found == resourceLookup.end()) {
        lang::traceWarning("Error: resource with id " + std::to_string(id) + " doesn't exist.");
        return nullptr;
    }
    // resourceListMbs cannot be null here, since the lookup is filled only from an open file.
    auto value = ::mbs::io::MbsDynamicHelper::readDynamicUsingPool(*resourceListMbs, found->second, resourceReaderPool);
    auto view = ::mbs::io::viewOf<::mbs::core::MbsObject>(value);
    if (!view) return nullptr;
    ResourcePtr resource = readResource(view->getMbsType()->getName(), *view);
    if (resource) {
        // Filed under both keys, so a later request by id or by name finds the same object.
        // loadAllResourcesOfType ignores the returned pointer and relies on this to keep what it
        // decodes.
        resources.set(resource->ID, resource);
        resourceMap.set(nameKey(*resource), resource);
    }
    return resource;
}

std::string Data::nameKey(const models::Resource& resource)
{
    return (dynamic_cast<const models::actor::Sprite*>(&resource) ? "Sprite_" : "") + resource.name;
}

ResourcePtr Data::loadResourceFromMbsByName(const std::string& name)
{
    auto found = resourceNameLookup.find(name);
    if (found == resourceNameLookup.end()) {
        lang::traceWarning("Error: Resource with name " + name + " doesn't exist.");
        return nullptr;
    }
    return loadResourceFromMbs(found->second);
}

// Gives null when no reader accepts the type name, and loadResourceFromMbs then caches nothing
// itself.
ResourcePtr Data::readResource(const std::string& typeName, ::mbs::core::MbsObject& record)
{
    for (const auto& reader : readers) {
        if (reader->accepts(typeName)) return reader->read(record);
    }
    return nullptr;
}

void Data::loadAllResourcesOfType(const ::mbs::core::MbsType* type)
{
    auto list = rootList<::mbs::io::MbsDynamicList>(resourceListMbs.get());
    if (!list) return;
    io::mbs::MbsResource view(*resourceListMbs);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list->length(); ++i) {
        const int32_t slot = list->elementAddress;
        list->elementAddress = ::mbs::io::addressPlus(list->elementAddress, list->elementSize);
        // The type has to match exactly; unlike in isResourceType, types derived from it do not
        // count.
        if (resourceListMbs->readTypecode(slot) != type) continue;
        view.setAddress(resourceListMbs->readInt(::mbs::io::addressPlus(slot, 4)));
        ids.push_back(view.getId());
    }
    // Decoding may read other resources through the same file, so the walk is finished first.
    for (int32_t id : ids) loadResourceFromMbs(id);
}

behavior::BehaviorPtr Data::loadBehaviorFromMbs(int32_t id)
{
    auto found = behaviorLookup.find(id);
    if (found == behaviorLookup.end()) return nullptr;
    // All behaviours are read through this one view, so it describes a record only until the next
    // call moves it.
    behaviorReader->setAddress(found->second);
    return io::BehaviorReader::readBehavior(*behaviorReader);
}

// The first call decodes all the actor types in the file, and later calls only filter the cache.
std::vector<models::actor::ActorTypePtr> Data::getAllActorTypes()
{
    if (!actorTypesLoaded) {
        namingFile(RESOURCES_FILE, [this] { loadAllResourcesOfType(io::mbs::actortype::MbsActorType::staticType()); });
        // Set after the decoding, so a call that throws is repeated in full next time.
        actorTypesLoaded = true;
    }
    std::vector<models::actor::ActorTypePtr> result;
    for (const auto& [id, resource] : resources.map) {
        // The cast also drops cached null entries.
        if (auto type = std::dynamic_pointer_cast<models::actor::ActorType>(resource)) result.push_back(type);
    }
    return result;
}

void Data::loadAtlas(int32_t atlasID)
{
    lang::trace("Load Atlas: " + std::to_string(atlasID));
    models::Atlas* atlas = models::GameModel::findAtlas(atlasID);
    // An unknown or already active atlas is left alone, so repeated calls do not load its graphics
    // twice.
    if (!atlas || atlas->active) return;
    atlas->active = true;
    // Walks a copy, because fetching a member may decode it, and the walk must survive a change to
    // the atlas's own list meanwhile.
    for (int32_t member : std::vector<int32_t>(atlas->members)) {
        if (auto resource = resources.get(member)) resource->loadGraphics();
    }
}

void Data::unloadAtlas(int32_t atlasID)
{
    lang::trace("Unload Atlas: " + std::to_string(atlasID));
    models::Atlas* atlas = models::GameModel::findAtlas(atlasID);
    // The mirror of loadAtlas: only an active atlas is unloaded, so a second call does nothing
    // more than trace.
    if (!atlas || !atlas->active) return;
    atlas->active = false;
    for (int32_t member : std::vector<int32_t>(atlas->members)) {
        if (auto resource = resources.get(member)) resource->unloadGraphics();
    }
}

// Reloads the graphics of resources already in the cache, leaving out sounds, actor types and
// whatever belongs to an inactive atlas.
void Data::reloadScaledResources()
{
    // The pointers are collected first, so a reload that adds to the cache cannot disturb the walk
    // over the map, and each resource stays alive until its turn.
    std::vector<ResourcePtr> loaded;
    for (const auto& [id, resource] : resources.map) {
        if (resource) loaded.push_back(resource);
    }
    for (const auto& resource : loaded) {
        if (dynamic_cast<models::Sound*>(resource.get()) || dynamic_cast<models::actor::ActorType*>(resource.get()))
            continue;
        if (resource->isAtlasActive()) resource->reloadGraphics(-1);
    }
}

} // namespace zorvane
