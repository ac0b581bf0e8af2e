/*
 * Builds a big-endian binary image in a growing byte vector: allocate hands out zeroed room at the
 * end, and the typed writes fill that room by address. Texts are kept apart and numbered in order
 * of first use, and only the number goes into the image. toBytes appends the string table to a
 * copy, so the writer can still be filled after a file was produced.
 */
#include "mbs/io/MbsWriter.h"

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "mbs/core/MbsError.h"
#include "mbs/io/ByteOrder.h"
#include "mbs/io/MbsDynamicHelper.h"
#include "zorvane/lang/ReplaceFile.h"

namespace mbs::io {

using core::MbsError;

namespace {

void putInt(uint8_t* at, int32_t value)
{
    // The unsigned copy keeps the bit pattern of negative values, so -1 is stored as FF FF FF FF.
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
}

void appendInt(std::vector<uint8_t>& out, int32_t value)
{
    out.resize(out.size() + 4);
    putInt(out.data() + out.size() - 4, value);
}

} // namespace

// The header is allocated before anything else so that it sits at address 0; the fixed offsets 12
// and 16 used below count from there.
MbsWriter::MbsWriter(const core::MbsTypedefSet& typedefSet) : typedefSet(&typedefSet), header(*this)
{
    header.allocateNew();
    header.setVersion(MbsInternalVersion::VERSION);
    header.setTypeTableHash(typedefSet.getHash());
    header.setTypeTablePointer(0);
}

void MbsWriter::setRoot(const MbsDynamic& value)
{
    header.setRoot(value);
}

void MbsWriter::setRootList(int32_t listAddress)
{
    MbsDynamicHelper::writeListSlot(*this, 16, listAddress);
}

std::vector<uint8_t> MbsWriter::toBytes() const
{
    std::vector<uint8_t> out = bytes;
    auto tableAddress = static_cast<int32_t>(out.size());
    // The table's address is filled in only in the copy, because the table moves further back with
    // each later allocation.
    putInt(out.data() + 12, tableAddress);
    appendInt(out, static_cast<int32_t>(strings.size()));
    // Entries follow the count and the list of offsets. With the table at 100 and the texts "ab"
    // and "cde", the offsets lie at 104 and 108, the first entry at 112 and the second at 112 + 4
    // + 2 = 118.
    int32_t entry = tableAddress + 4 + 4 * static_cast<int32_t>(strings.size());
    for (const std::string& text : strings) {
        appendInt(out, entry);
        entry += 4 + static_cast<int32_t>(text.size());
    }
    for (const std::string& text : strings) {
        appendInt(out, static_cast<int32_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

std::optional<std::string> MbsWriter::writeFile(const std::string& path) const
{
    std::vector<uint8_t> out = toBytes();
    std::string error;
    const std::string_view data(reinterpret_cast<const char*>(out.data()), out.size());
    if (!zorvane::lang::replaceFile(path, data, error)) return "Can't write " + path + ": " + error;
    return std::nullopt;
}

uint8_t* MbsWriter::room(int32_t address, int32_t size)
{
    // The sum is taken in 64 bits, so an address near INT32_MAX can't wrap round and pass. The
    // pointer returned holds only until the next allocate, which may move the vector.
    if (address < 0 || int64_t{address} + size > byteLength()) {
        throw MbsError("Can't write outside allocated room at " + std::to_string(address));
    }
    return bytes.data() + address;
}

int32_t MbsWriter::allocate(int32_t size)
{
    if (size < 0 || byteLength() + size > INT32_MAX) throw MbsError("Can't allocate " + std::to_string(size) + " bytes");
    auto address = static_cast<int32_t>(bytes.size());
    bytes.resize(bytes.size() + static_cast<size_t>(size), 0);
    return address;
}

bool MbsWriter::readBoolAt(int32_t address)
{
    return byteAt(bytes, address) != 0;
}

double MbsWriter::readFloatAt(int32_t address)
{
    return readBigEndianFloat(bytes, address);
}

int32_t MbsWriter::readIntAt(int32_t address)
{
    return readBigEndianInt(bytes, address);
}

const std::string& MbsWriter::readString(int32_t address)
{
    int32_t index = readInt(address);
    if (index < 0 || static_cast<size_t>(index) >= strings.size()) {
        throw MbsError("Can't read mbs. String index " + std::to_string(index) + " out of range");
    }
    return strings[static_cast<size_t>(index)];
}

void MbsWriter::writeInt(int32_t address, int32_t value)
{
    putInt(room(address, 4), value);
}

void MbsWriter::writeBool(int32_t address, bool value)
{
    *room(address, 1) = value ? 1 : 0;
}

void MbsWriter::writeFloat(int32_t address, double value)
{
    writeInt(address, static_cast<int32_t>(bitCast<uint32_t>(static_cast<float>(value))));
}

void MbsWriter::writeString(int32_t address, const std::string& value)
{
    // The number offered is the index a new text will get; a known text keeps its old one. Writing
    // "a", "b", "a" stores 0, 1, 0.
    auto [entry, added] = stringIndex.try_emplace(value, static_cast<int32_t>(strings.size()));
    if (added) strings.push_back(value);
    writeInt(address, entry->second);
}

void MbsWriter::writeTypecode(int32_t address, const core::MbsType* type)
{
    int32_t typecode = typedefSet->getTypecode(type);
    // getTypecode answers 0 for strangers; only boolean may really have typecode 0.
    if (typecode == 0 && type != core::MbsTypes::BOOLEAN) {
        throw MbsError("Can't write a type outside the schema: " + (type ? type->getName() : std::string("none")));
    }
    writeInt(address, typecode);
}

const core::MbsType* MbsWriter::readTypecode(int32_t address)
{
    return typedefSet->getType(readInt(address));
}

} // namespace mbs::io
