#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mbs/core/MbsTypedefSet.h"
#include "mbs/core/header/MbsHeader.h"
#include "mbs/io/MbsDynamic.h"
#include "mbs/io/MbsIO.h"

namespace mbs::io {

// Builds an MBS file in memory, through the same views that read it. Usage:
//   MbsWriter writer(zorvane::io::mbs::Typedefs::get());
//   auto game = std::make_shared<zorvane::io::mbs::game::MbsGame>(writer);
//   game->allocateNew();                         // room for one record, view pointed at it
//   auto& atlases = game->createAtlases(2);      // list block stored in the field
//   auto& atlas = atlases.getNextObject();       // element views follow the list cursor
//   atlas.setId(1); atlas.setName("main");
//   writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(game));   // a record root
//   // or: MbsDynamicList roots(writer); writer.setRootList(roots.allocateNew(n)); roots.writeObject(...)
//   writer.writeFile("assets/data/game.mbs");    // or toBytes()
// Records in a dynamic slot are written with a view pointed at them (setValue(view) or
// writeObject(view)); a list in a dynamic slot with MbsDynamicHelper::writeListSlot.
// Strings are interned: equal texts share one string-table entry. The string table is laid out
// after the data when the file is produced, so records and lists can be allocated in any order.
// Writes outside allocated room, and typecodes of types outside the schema, raise MbsError.
class MbsWriter : public MbsIO {
public:
    explicit MbsWriter(const core::MbsTypedefSet& typedefSet);

    void setRoot(const MbsDynamic& value);
    // A root slot holding a list block, as the scene-list, resource and behaviour files have.
    void setRootList(int32_t listAddress);
    // The whole file: version, schema hash, string table and root filled in.
    std::vector<uint8_t> toBytes() const;
    // Writes to a temporary file beside the target and renames it over the target, so a failed
    // write never leaves a truncated file behind. Returns the reason on failure.
    std::optional<std::string> writeFile(const std::string& path) const;

    const std::string& readString(int32_t address) override;
    void writeInt(int32_t address, int32_t value) override;
    void writeBool(int32_t address, bool value) override;
    void writeFloat(int32_t address, double value) override;
    void writeString(int32_t address, const std::string& value) override;
    bool isReader() const override { return false; }
    bool isWriter() const override { return true; }
    int32_t allocate(int32_t size) override;
    void writeTypecode(int32_t address, const core::MbsType* type) override;
    const core::MbsType* readTypecode(int32_t address) override;
    int64_t byteLength() const override { return static_cast<int64_t>(bytes.size()); }

protected:
    bool readBoolAt(int32_t address) override;
    double readFloatAt(int32_t address) override;
    int32_t readIntAt(int32_t address) override;

private:
    uint8_t* room(int32_t address, int32_t size);

    const core::MbsTypedefSet* typedefSet; // the schema; lives for the whole run
    std::vector<uint8_t> bytes;
    std::deque<std::string> strings; // a deque, so texts handed out by reference never move
    std::unordered_map<std::string, int32_t> stringIndex;
    core::header::MbsHeader header;
};

} // namespace mbs::io
