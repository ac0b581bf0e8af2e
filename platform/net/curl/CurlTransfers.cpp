// The transfer backend over libcurl's multi interface, driven from the main thread: each batch
// of posted work between frames lets libcurl move every transfer on without waiting, then
// finishes the ones that ended. No request ever blocks a frame, and no thread of ours runs.
#include "platform/net/Transfers.h"

#include "platform/app/MainQueue.h"
#include "platform/net/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// libcurl holds this object's address through configure(), so it lives behind a unique_ptr and
// stays in place when the list of running transfers grows.
struct Transfer {
    UrlLoaderPtr loader; // kept alive while it loads
    const UrlLoader* identity = nullptr; // compared only
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::string body;   // what is sent; libcurl reads it in place
    std::string answer; // what arrived so far
    // Set by receive(), so that finish() can tell this stop from other write errors.
    bool tooLong = false;
};

// start() adds a transfer to libcurl and posts a pump; pump() moves all transfers on, finishes the
// ended ones and posts itself again while some are left. Nothing is locked, so calls must come
// from the main thread.
class Transfers {
public:
    static Transfers& get()
    {
        static Transfers transfers;
        return transfers;
    }

    void start(const UrlLoaderPtr& loader, const UrlRequest& request, double timeoutMs)
    {
        if (!isWebAddress(request.url)) {
            // Reported like every other failure: later, from posted work.
            app::postToMainThread([loader] { loader->finish(0, {}, "only http and https addresses can be loaded"); });
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->loader = loader;
        transfer->identity = loader.get();
        transfer->easy.reset(curl_easy_init());
        if (!transfer->easy) {
            app::postToMainThread([loader] { loader->finish(0, {}, "the request could not be made"); });
            return;
        }
        configure(*transfer, request, timeoutMs);
        curl_multi_add_handle(multi, transfer->easy.get());
        // pump() and cancel() find a transfer by searching this list, so it has to be here before
        // the posted pump runs.
        running.push_back(std::move(transfer));
        schedulePump();
    }

    // Does nothing for a loader that is not in the list. Erasing drops the list's reference, which
    // may be the last one, so `loader` must not be touched afterwards.
    void cancel(const UrlLoader& loader)
    {
        auto found = std::find_if(running.begin(), running.end(),
                                  [&](const auto& t) { return t->identity == &loader; });
        if (found == running.end()) return;
        curl_multi_remove_handle(multi, (*found)->easy.get());
        running.erase(found);
    }

    void cancelAll()
    {
        // The easy handles leave the multi handle before clear() destroys them.
        for (const auto& t : running) curl_multi_remove_handle(multi, t->easy.get());
        running.clear();
        // Posted work may have been dropped with the pump in it (tests clear the queue).
        pumpPosted = false;
    }

    std::size_t count() const { return running.size(); }

private:
    Transfers()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    // The order matters to libcurl: easy handles first, then the multi handle they ran in, then
    // the global state.
    ~Transfers()
    {
        cancelAll();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    // libcurl calls this for each piece that arrives and takes any result other than the piece's
    // size as an error. An answer of exactly MAX_ANSWER_BYTES is kept; one byte more stops it.
    static size_t receive(char* bytes, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (transfer.answer.size() + n > MAX_ANSWER_BYTES) {
            transfer.tooLong = true;
            return 0; // libcurl stops the transfer with a write error
        }
        transfer.answer.append(bytes, n);
        return n;
    }

    static void configure(Transfer& t, const UrlRequest& request, double timeoutMs)
    {
        CURL* easy = t.easy.get();
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // isWebAddress() saw only the first address, so redirects need their own limit on schemes.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // To libcurl 0 means no time limit, so zero and negative values become 1 ms.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, timeoutMs)));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfers::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        // Any other method goes out as a GET, and its data is ignored.
        if (request.method == "POST") {
            // libcurl keeps only a pointer to the POST body, so the text is stored in the
            // transfer, which outlives the request.
            t.body = request.data.value_or("");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.c_str());
            // With the size given, a body containing zero bytes is sent whole instead of ending at
            // the first one.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
        }
    }

    void schedulePump()
    {
        // One waiting pump serves all transfers, however many are started before it runs.
        if (pumpPosted) return;
        pumpPosted = true;
        app::postToMainThread([this] { pump(); });
    }

    void pump()
    {
        // Cleared before anything else, so that a listener starting a request below can post the
        // next pump.
        pumpPosted = false;
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        // Finish outside the walk over libcurl's messages: a listener may start or close requests.
        std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> ended;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = std::find_if(running.begin(), running.end(),
                                      [&](const auto& t) { return t->easy.get() == message->easy_handle; });
            if (found == running.end()) continue;
            // Read before the handle is removed, because the message does not outlive the removal.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, (*found)->easy.get());
            // `ended` now owns the transfer, which keeps its easy handle and answer alive until
            // finish() has read them.
            ended.emplace_back(std::move(*found), code);
            running.erase(found);
        }
        for (auto& [transfer, code] : ended) finish(*transfer, code);
        if (!running.empty()) schedulePump();
    }

    static void finish(Transfer& t, CURLcode code)
    {
        const UrlLoaderPtr loader = t.loader;
        long status = 0;
        curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        // The length is tested first, since libcurl reports that stop only as a general write
        // error. The status counts only when the transfer itself succeeded: a complete 404 answer
        // fails with "HTTP status 404".
        if (t.tooLong) {
            error = "the answer is longer than " + std::to_string(MAX_ANSWER_BYTES) + " bytes";
        } else if (code != CURLE_OK) {
            error = curl_easy_strerror(code);
        } else if (status < 200 || status >= 300) {
            error = "HTTP status " + std::to_string(status);
        }
        loader->finish(static_cast<int>(status), std::move(t.answer), error);
    }

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> running;
    bool pumpPosted = false;
};

} // namespace

void startTransfer(const UrlLoaderPtr& loader, const UrlRequest& request, double timeoutMs)
{
    Transfers::get().start(loader, request, timeoutMs);
}

void cancelTransfer(const UrlLoader& loader) { Transfers::get().cancel(loader); }

std::size_t runningTransfers() { return Transfers::get().count(); }

void cancelAllTransfers() { Transfers::get().cancelAll(); }

} // namespace platform::net
