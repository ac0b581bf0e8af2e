/*
 * Splits text with a small set of HTML tags into runs that each carry one format. Text gathers in
 * a pending string while a stack holds the formats of the open font and b tags, with the base at
 * the bottom; a change of format first closes the run. Line breaks and paragraph ends become
 * newlines, and other tags vanish while the text between them stays.
 */
#include "platform/text/HtmlText.h"

#include "zorvane/lang/NumberText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace platform::text {

TextFormat TextFormat::over(const TextFormat& below) const
{
    return {font ? font : below.font, size ? size : below.size, color ? color : below.color,
            bold ? bold : below.bold, leading ? leading : below.leading};
}

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of attribute `name` in a tag's text, quoted with ' or " or bare.
std::optional<std::string> attribute(std::string_view tag, std::string_view name)
{
    // The search runs on a lower-case copy, so the name must be given in lower case; the value is
    // cut from the tag itself and keeps its case.
    std::string low = lower(tag);
    size_t at = 0;
    while ((at = low.find(name, at)) != std::string::npos) {
        size_t p = at + name.size();
        at = p;
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (p >= tag.size() || tag[p] != '=')
            continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (p >= tag.size())
            return std::nullopt;
        char quote = tag[p];
        if (quote == '\'' || quote == '"') {
            size_t end = tag.find(quote, p + 1);
            return std::string(tag.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1));
        }
        size_t end = tag.find(' ', p);
        return std::string(tag.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
    }
    return std::nullopt;
}

TextFormat fontTag(std::string_view tag)
{
    TextFormat format;
    if (auto color = attribute(tag, "color"); color && color->size() == 7 && (*color)[0] == '#') {
        uint32_t value = 0;
        auto [end, error] = std::from_chars(color->data() + 1, color->data() + 7, value, 16);
        // All six digits must be used up: #12345G stops after five and leaves the colour unset.
        if (error == std::errc() && end == color->data() + 7)
            format.color = value;
    }
    if (auto size = attribute(tag, "size")) {
        const auto read = zorvane::lang::leadingNumber(*size);
        if (read && read->value > 0.0 && read->value < 1000.0)
            format.size = read->value;
    }
    if (auto face = attribute(tag, "face"))
        format.font = *face;
    return format;
}

void appendEntity(std::string_view html, size_t& i, std::string& out)
{
    static constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}};
    for (const auto& [name, text] : ENTITIES) {
        if (html.substr(i, name.size()) == name) {
            out += text;
            i += name.size();
            return;
        }
    }
    // Nothing in the table matched, so the ampersand stays as text. The index moves on in either
    // case, or the caller's loop would never end.
    out += '&';
    ++i;
}

} // namespace

std::vector<TextRun> parseHtmlText(std::string_view html, const TextFormat& base)
{
    std::vector<TextRun> runs;
    std::vector<TextFormat> stack{base};
    std::string pending;
    // Takes the format on top of the stack, so it has to run before the stack changes.
    auto flush = [&] {
        if (!pending.empty())
            runs.push_back({std::move(pending), stack.back()});
        pending.clear();
    };
    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '&') {
            appendEntity(html, i, pending);
            continue;
        }
        if (c != '<') {
            pending += c;
            ++i;
            continue;
        }
        size_t close = html.find('>', i);
        // A '<' that is never closed ends the parse; the text before it is still flushed below.
        if (close == std::string_view::npos)
            break;
        std::string_view tag = html.substr(i + 1, close - i - 1);
        i = close + 1;
        bool ending = !tag.empty() && tag[0] == '/';
        // The name ends at a space or a slash: "/font" and "font size='12'" both give "font", and
        // "br/" gives "br".
        std::string name = lower(tag.substr(ending ? 1 : 0, tag.find_first_of(" /", ending ? 1 : 0) - (ending ? 1 : 0)));
        if (name == "br" || (name == "p" && ending)) {
            pending += '\n';
        } else if (name == "font" || name == "b") {
            flush();
            if (ending) {
                // The base format never leaves the stack, so its top stays valid even when closing
                // tags outnumber opening ones.
                if (stack.size() > 1)
                    stack.pop_back();
            } else {
                TextFormat format = fontTag(tag);
                if (name == "b")
                    format = TextFormat{std::nullopt, std::nullopt, std::nullopt, true, std::nullopt};
                // Merged with the outer format before it is pushed, so one pop is enough to bring
                // the outer format back.
                stack.push_back(format.over(stack.back()));
            }
        }
    }
    flush();
    return runs;
}

std::string plainText(const std::vector<TextRun>& runs)
{
    std::string text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

} // namespace platform::text
