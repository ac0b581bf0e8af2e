// The web operations of the script API: requests, the browser, the status post, and the
// atlases loaded with the next scene.
#include "zorvane/behavior/Script.h"

#include "platform/display/Event.h"
#include "platform/net/Browser.h"
#include "platform/net/UrlLoader.h"
#include "platform/net/WebAddress.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/GameModel.h"

namespace zorvane::behavior {

using lang::Value;
using platform::net::UrlLoader;
using platform::net::UrlLoaderPtr;
using platform::net::UrlRequest;

namespace {

// The script's callback, or the default handler when it gave none.
lang::FunctionPtr completionListener(const Value& onComplete)
{
    if (onComplete.isFunction()) return onComplete.function();
    return lang::Function::closure([](const lang::Args& args) {
        Script::defaultURLHandler(args.empty() ? Value() : args[0]);
        return Value();
    });
}

// Starts the request with the listener on its "complete"; null (traced) when it cannot be made.
UrlLoaderPtr startRequest(const UrlRequest& request, const lang::FunctionPtr& listener)
{
    try {
        UrlLoaderPtr loader = UrlLoader::load(request);
        loader->addEventListener(platform::net::COMPLETE, listener);
        return loader;
    } catch (const lang::TextError&) {
        lang::trace("Cannot open URL.");
        return nullptr;
    }
}

} // namespace

void Script::openURLInBrowser(const std::string& url) { platform::net::openInBrowser(url); }

void Script::visitURL(const std::string& url, const Value& onComplete)
{
    startRequest({.url = url, .method = "GET"}, completionListener(onComplete));
}

void Script::postToURL(const std::string& url, const Value& data, const Value& onComplete)
{
    UrlRequest request{.url = url, .method = "POST"};
    if (!data.isNull()) {
        request.data = platform::net::encodeUrlVariables(platform::net::parseUrlVariables(lang::textArgument(data)));
    }
    UrlLoaderPtr loader = startRequest(request, completionListener(onComplete));
    Engine* engine = api::runningEngine();
    if (!loader || !engine) return;
    // Counted in logic steps: the limit is game time and stands still while the game is paused.
    // An answer that came in time has been handed over already, and closing it does nothing.
    auto close = lang::Function::closure([weak = std::weak_ptr<UrlLoader>(loader)](const lang::Args&) {
        if (auto open = weak.lock()) open->close();
        return Value();
    });
    engine->addTask(std::make_shared<TimedTask>(Value(close), POST_TIME_LIMIT, false));
}

void Script::defaultURLHandler(const Value& event)
{
    auto completion = event.as<platform::display::Event>();
    auto loader = completion ? std::dynamic_pointer_cast<UrlLoader>(completion->target.lock()) : nullptr;
    lang::trace("Visited URL: " + (loader ? loader->data : std::string("null")));
}

std::string Script::convertToPseudoUnicode(const std::string& text) { return text; }

std::string Script::statusPostAddress()
{
    // A setting of the build: the site and its path change without the game changing.
    return Config::data ? lang::textArgument(Config::data->get("statusPostAddress")) : std::string();
}

void Script::simpleTweet(const std::string& message, const std::string& url)
{
    const std::string address = statusPostAddress();
    if (address.empty()) {
        lang::trace("simpleTweet: no status-posting address is configured (\"statusPostAddress\")");
        return;
    }
    openURLInBrowser(address + platform::net::urlEncode(message + " " + url));
}

void Script::loadAtlas(int32_t atlasID)
{
    if (Engine* engine = api::runningEngine()) engine->atlasesToLoad[atlasID] = atlasID;
}

void Script::unloadAtlas(int32_t atlasID)
{
    if (Engine* engine = api::runningEngine()) engine->atlasesToUnload[atlasID] = atlasID;
}

bool Script::atlasIsLoaded(int32_t atlasID)
{
    if (!models::GameModel::isBuilt()) return false;
    const auto& atlases = models::GameModel::get().atlases;
    auto found = atlases.find(atlasID);
    return found != atlases.end() && found->second.active;
}

void Script::registerWebApi(lang::ClassBuilder<Script>& b)
{
    // What a completion callback reads by name: event.target.data.
    lang::ClassBuilder<platform::display::Event>("platform.display.Event")
        .property<std::string>("type", [](platform::display::Event& e) { return e.type; })
        .property<lang::ObjectPtr>("target", [](platform::display::Event& e) { return e.target.lock(); });
    lang::ClassBuilder<platform::net::LoaderEvent>("platform.net.LoaderEvent", "platform.display.Event");
    lang::ClassBuilder<UrlLoader>("platform.net.UrlLoader")
        .field("data", &UrlLoader::data)
        .field("status", &UrlLoader::status);

    using api::addStatic;
    addStatic(b, "openURLInBrowser", &Script::openURLInBrowser);
    addStatic(b, "visitURL", &Script::visitURL);
    addStatic(b, "postToURL", &Script::postToURL);
    addStatic(b, "defaultURLHandler", &Script::defaultURLHandler);
    addStatic(b, "convertToPseudoUnicode", &Script::convertToPseudoUnicode);
    addStatic(b, "simpleTweet", &Script::simpleTweet);
    addStatic(b, "loadAtlas", &Script::loadAtlas);
    addStatic(b, "unloadAtlas", &Script::unloadAtlas);
    addStatic(b, "atlasIsLoaded", &Script::atlasIsLoaded);
}

} // namespace zorvane::behavior
