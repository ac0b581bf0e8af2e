#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/image/PixelImage.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextRasterizer.h"

#include <string>
#include <vector>

namespace platform::display {

// A box of text in outline fonts. Plain text takes defaultTextFormat; HTML text may change
// colour, size, face and weight per span (see parseHtmlText). The text is rasterised when a
// renderer first needs it after a change.
class TextField : public DisplayObject {
public:
    TextField() : DisplayObject(DisplayKind::TextField) {}

    // Applies to text set afterwards, as it does for scripts.
    text::TextFormat defaultTextFormat;
    bool selectable = true;

    const std::string& text() const { return plain; }
    void setText(const std::string& text);
    const std::string& htmlText() const { return html; }
    void setHtmlText(const std::string& html);

    double width() const { return box.width; }
    double height() const { return box.height; }
    void setWidth(double width);
    void setHeight(double height);
    bool wordWrap() const { return box.wordWrap; }
    void setWordWrap(bool wrap);
    bool multiline() const { return box.multiline; }
    void setMultiline(bool multiline);

    // The rasterised text, the size of the box; null for an empty box.
    const image::PixelImagePtr& renderedImage() const;

    std::optional<geom::Rectangle> contentBounds() const override
    {
        return geom::Rectangle{0.0, 0.0, double(box.width), double(box.height)};
    }

private:
    void changed() { stale = true; }

    std::vector<text::TextRun> runs;
    std::string plain;
    std::string html;
    text::TextBox box;
    mutable bool stale = true;
    mutable image::PixelImagePtr image;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform::display
