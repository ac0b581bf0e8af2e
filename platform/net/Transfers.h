#pragma once

#include "platform/net/UrlLoader.h"

#include <cstddef>

namespace platform::net {

// What a transfer backend provides to the loaders. Main thread only.
// Starts the request; the backend calls loader.finish() later, from posted main-thread work.
void startTransfer(const UrlLoaderPtr& loader, const UrlRequest& request, double timeoutMs);
// Drops the loader's transfer; finish() is not called for it.
void cancelTransfer(const UrlLoader& loader);
std::size_t runningTransfers();
void cancelAllTransfers();

} // namespace platform::net
