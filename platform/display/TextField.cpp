/*
 * Keeps the plain text, the markup and the styled runs in step and draws them lazily. Each setter
 * updates its part of the state and marks the image stale; renderedImage() then rasterises once,
 * from the runs and the box, however many setters ran before it.
 */
#include "platform/display/TextField.h"

#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {

int boxSide(double value)
{
    // lround has no defined result for NaN or infinity.
    if (!std::isfinite(value))
        return 0;
    return std::clamp(int(std::lround(value)), 0, image::PixelImage::MAX_SIDE);
}

} // namespace

void TextField::setText(const std::string& value)
{
    plain = value;
    html = value;
    runs = {{value, defaultTextFormat}};
    changed();
}

void TextField::setHtmlText(const std::string& value)
{
    html = value;
    runs = text::parseHtmlText(value, defaultTextFormat);
    // Taken from the runs, so text() returns the parsed text without its markup.
    plain = text::plainText(runs);
    changed();
}

void TextField::setWidth(double value)
{
    box.width = boxSide(value);
    changed();
}

void TextField::setHeight(double value)
{
    box.height = boxSide(value);
    changed();
}

void TextField::setWordWrap(bool wrap)
{
    box.wordWrap = wrap;
    changed();
}

void TextField::setMultiline(bool value)
{
    box.multiline = value;
    changed();
}

const image::PixelImagePtr& TextField::renderedImage() const
{
    if (stale) {
        image = text::rasterizeText(runs, box);
        stale = false;
    }
    return image;
}

} // namespace platform::display
