/*
 * Turns background, music and font records into model resources. Each read casts its record
 * without a check, so the caller must first have matched the record's type name through accepts.
 */
#include "zorvane/io/ResourceReaders.h"

#include "zorvane/io/mbs/MbsBackground.h"
#include "zorvane/io/mbs/MbsMusic.h"
#include "zorvane/io/mbs/MbsResource.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/background/ImageBackground.h"

namespace zorvane::io {

models::ResourcePtr BackgroundReader::read(::mbs::core::MbsObject& record) const
{
    auto& r = static_cast<mbs::MbsBackground&>(record);
    const int32_t id = r.getId();
    const int32_t atlas = r.getAtlasID();
    std::string name = r.getName();
    const double xVelocity = r.getXVelocity();
    const double yVelocity = r.getYVelocity();
    const double xParallax = r.getXParallaxFactor();
    const double yParallax = r.getYParallaxFactor();
    std::vector<int32_t> durations;
    // With no frames the durations list is not touched and the vector stays empty.
    if (r.getNumFrames() > 0) {
        auto& list = r.getDurations();
        // Durations are taken as stored, without the cut to multiples of 10 that readDurations
        // makes.
        for (int32_t i = 0; i < list.length(); ++i) durations.push_back(list.readInt());
    }
    const bool repeats = r.getRepeats();
    // One moving axis is enough: velocities 0 and -3 give a scrolling background, 0 and 0 a plain
    // one.
    if (xVelocity != 0.0 || yVelocity != 0.0)
        return std::make_shared<models::background::ScrollingBackground>(id, atlas, name, durations, xParallax,
                                                                         yParallax, repeats, xVelocity, yVelocity);
    return std::make_shared<models::background::ImageBackground>(id, atlas, name, durations, xParallax, yParallax,
                                                                 repeats);
}

models::ResourcePtr SoundReader::read(::mbs::core::MbsObject& record) const
{
    auto& r = static_cast<mbs::MbsMusic&>(record);
    return std::make_shared<models::Sound>(r.getId(), r.getName(), r.getStream(), r.getLoop(), double(r.getPan()),
                                           double(r.getVolume()), r.getType(), r.getAtlasID());
}

models::ResourcePtr FontReader::read(::mbs::core::MbsObject& record) const
{
    auto& r = static_cast<mbs::MbsResource&>(record);
    // Only id, atlas and name are read, so the MbsResource view is sufficient.
    return std::make_shared<models::Font>(r.getId(), r.getAtlasID(), r.getName(), false);
}

} // namespace zorvane::io
