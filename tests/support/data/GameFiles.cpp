/*
 * Builds game-data files record by record through the mbs views, for tests that need control over
 * single fields. Each file function makes its own writer over the shared type definitions, gives
 * it a root record or list, lets the caller's callbacks fill it and returns the bytes. Resource
 * records arrive as makers, closures that build nothing until resourceFile hands them its writer.
 * The asset folder puts such bytes under a temporary asset root and clears the models' statics at
 * both ends of its life.
 */
#include "support/data/GameFiles.h"

#include <filesystem>
#include <fstream>

#include "zorvane/Data.h"
#include "zorvane/io/Assets.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Animation.h"

namespace testdata {

using mbs::io::MbsDynamic;

// Clears what one test's loading may leave behind for the next. IMG_BASE is assigned after the
// Engine reset so that its value stands.
void resetDataStatics()
{
    zorvane::Data::resetStatics();
    zorvane::models::GameModel::resetStatics();
    zorvane::Engine::resetStatics();
    zorvane::Engine::IMG_BASE = "1x";
    zorvane::models::Font::resetStatics();
    zorvane::models::actor::Animation::resetStatics();
    zorvane::io::Assets::resetStatics();
}

AssetFolder::AssetFolder()
{
    resetDataStatics();
    // Set after the reset, as that includes the Assets statics.
    zorvane::io::Assets::setRoot(path());
}

// Runs before the folder member deletes the files.
AssetFolder::~AssetFolder() { resetDataStatics(); }

void AssetFolder::write(const std::string& relativePath, const std::vector<uint8_t>& bytes) const
{
    std::filesystem::path full = folder.path() / relativePath;
    // Lets a test write to a nested path without making its folders first.
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void AssetFolder::remove(const std::string& relativePath) const
{
    // A file that does not exist is no error: std::filesystem::remove just returns false.
    std::filesystem::remove(folder.path() / relativePath);
}

void AssetFolder::writeEmptyGame() const
{
    write(zorvane::Data::GAME_FILE, gameFile());
    write(zorvane::Data::RESOURCES_FILE, resourceFile({}));
    // The empty callback is fine only because a count of 0 never calls it.
    write(zorvane::Data::BEHAVIORS_FILE, behaviorFile(0, {}));
    write(zorvane::Data::SCENES_FILE, sceneListFile({}));
}

std::vector<uint8_t> gameFile(const std::function<void(views::game::MbsGame&, Writer&)>& fill)
{
    Writer writer(views::Typedefs::get());
    auto game = std::make_shared<views::game::MbsGame>(writer);
    game->allocateNew();
    // The callback is optional, and calling an empty std::function would throw. It gets the writer
    // too, so it can create further objects in the same file.
    if (fill) fill(*game, writer);
    writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(game));
    return writer.toBytes();
}

std::vector<uint8_t> resourceFile(const std::vector<RecordMaker>& records)
{
    Writer writer(views::Typedefs::get());
    mbs::io::MbsDynamicList slots(writer);
    std::vector<std::shared_ptr<mbs::core::MbsObject>> made;
    // The makers run first, all on this one writer, and their records are held until the list is
    // allocated. Its size is the number of records made, and they are then stored in the same
    // order, so the third maker fills the third slot.
    for (const RecordMaker& make : records) made.push_back(make(writer));
    writer.setRootList(slots.allocateNew(static_cast<int32_t>(made.size())));
    for (auto& record : made) slots.writeObject(MbsDynamic(record));
    return writer.toBytes();
}

// The callback gets each record with its index, from 0 to count - 1. It is called without a check,
// so a count above 0 needs a real one.
std::vector<uint8_t> behaviorFile(int count, const std::function<void(views::snippet::MbsSnippetDef&, int)>& fill)
{
    Writer writer(views::Typedefs::get());
    auto list = views::snippet::MbsSnippetDef::new_MbsSnippetDef_list(writer);
    writer.setRootList(list->allocateNew(count));
    for (int i = 0; i < count; ++i) fill(static_cast<views::snippet::MbsSnippetDef&>(list->getNextObject()), i);
    return writer.toBytes();
}

// Writes one header per pair, in the order given; an empty vector gives a list of length 0.
std::vector<uint8_t> sceneListFile(const std::vector<std::pair<int32_t, std::string>>& scenes)
{
    Writer writer(views::Typedefs::get());
    auto list = views::scene::MbsSceneHeader::new_MbsSceneHeader_list(writer);
    writer.setRootList(list->allocateNew(static_cast<int32_t>(scenes.size())));
    for (const auto& [id, name] : scenes) {
        auto& header = static_cast<views::scene::MbsSceneHeader&>(list->getNextObject());
        header.setId(id);
        header.setName(name);
    }
    return writer.toBytes();
}

std::vector<uint8_t> sceneFile(const std::function<void(views::scene::MbsScene&, Writer&)>& fill)
{
    Writer writer(views::Typedefs::get());
    auto scene = std::make_shared<views::scene::MbsScene>(writer);
    scene->allocateNew();
    // Set before the callback, so a test can still replace it.
    scene->setEventSnippetID(-1);
    if (fill) fill(*scene, writer);
    writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(scene));
    return writer.toBytes();
}

RecordMaker actorTypeRecord(int32_t id, const std::string& name, int32_t groupID, int32_t spriteID,
                            const std::function<void(views::actortype::MbsActorType&)>& more)
{
    // Captures by copy because the maker runs later, inside resourceFile, when the arguments
    // passed by reference here may be gone.
    return [=](Writer& writer) {
        auto r = std::make_shared<views::actortype::MbsActorType>(writer);
        r->allocateNew();
        r->setId(id);
        r->setName(name);
        r->setAtlasID(-1);
        r->setGroupID(groupID);
        r->setSprite(spriteID);
        r->setBodyType(2);
        r->setEventSnippetID(-1);
        // Runs last, so it can override any of the values set above.
        if (more) more(*r);
        return std::shared_ptr<mbs::core::MbsObject>(r);
    };
}

RecordMaker fontRecord(int32_t id, const std::string& name, int32_t atlasID)
{
    return [=](Writer& writer) {
        auto r = std::make_shared<views::MbsFont>(writer);
        r->allocateNew();
        r->setId(id);
        r->setName(name);
        r->setAtlasID(atlasID);
        return std::shared_ptr<mbs::core::MbsObject>(r);
    };
}

// Unlike the other makers here, this one passes the writer on to its callback, which can then
// build nested records for the sprite in the same file.
RecordMaker spriteRecord(int32_t id, const std::string& name,
                         const std::function<void(views::actortype::MbsSprite&, Writer&)>& more)
{
    return [=](Writer& writer) {
        auto r = std::make_shared<views::actortype::MbsSprite>(writer);
        r->allocateNew();
        r->setId(id);
        r->setName(name);
        r->setAtlasID(-1);
        if (more) more(*r, writer);
        return std::shared_ptr<mbs::core::MbsObject>(r);
    };
}

// Defaults to a grid of 4 by 4, 16 tiles in all; the callback comes after these values and may
// change them.
RecordMaker tilesetRecord(int32_t id, const std::string& name, const std::function<void(views::scene::MbsTileset&)>& more)
{
    return [=](Writer& writer) {
        auto r = std::make_shared<views::scene::MbsTileset>(writer);
        r->allocateNew();
        r->setId(id);
        r->setName(name);
        r->setAtlasID(-1);
        r->setAcross(4);
        r->setDown(4);
        r->setTileWidth(32);
        r->setTileHeight(32);
        if (more) more(*r);
        return std::shared_ptr<mbs::core::MbsObject>(r);
    };
}

// Appends the highest byte first, with shifts of 24, 16, 8 and 0: 258 becomes 00 00 01 02. The
// value is made unsigned before the shift, so -1 comes out as FF FF FF FF. Returning the object
// lets calls be chained.
RawBytes& RawBytes::i32(int32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(uint32_t(v) >> shift));
    return *this;
}

// The same order in two bytes: 300 is 0x012C and becomes 01 2C, while -1 becomes FF FF.
RawBytes& RawBytes::i16(int16_t v)
{
    bytes.push_back(static_cast<uint8_t>(uint16_t(v) >> 8));
    bytes.push_back(static_cast<uint8_t>(uint16_t(v)));
    return *this;
}

} // namespace testdata
