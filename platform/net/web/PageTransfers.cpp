// The page's network backend. The page does not use the network layer: every request fails,
// later, from posted main-thread work, as one with no answer would; web addresses open in a new
// tab of the browser.
#include "platform/app/MainQueue.h"
#include "platform/net/Browser.h"
#include "platform/net/Transfers.h"
#include "platform/net/WebAddress.h"
#include "zorvane/lang/Trace.h"

#include <emscripten.h>

#include <set>

namespace platform::net {

namespace {

// Loaders whose failure is posted and not yet sent.
std::set<const UrlLoader*>& waiting()
{
    static std::set<const UrlLoader*> loaders;
    return loaders;
}

} // namespace

void startTransfer(const UrlLoaderPtr& loader, const UrlRequest&, double)
{
    waiting().insert(loader.get());
    app::postToMainThread([loader] {
        if (waiting().erase(loader.get()) == 0) return; // cancelled meanwhile
        loader->finish(0, {}, "the page makes no web requests");
    });
}

void cancelTransfer(const UrlLoader& loader) { waiting().erase(&loader); }

std::size_t runningTransfers() { return waiting().size(); }

void cancelAllTransfers() { waiting().clear(); }

bool openInBrowser(std::string_view address)
{
    const std::string url(address);
    if (!isWebAddress(url)) {
        zorvane::lang::trace("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // clang-format off
    return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str()) != 0;
    // clang-format on
}

void setBrowserOpener(std::string) {}

void resetBrowserOpener() {}

} // namespace platform::net
