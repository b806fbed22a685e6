/*
 * Runs one GET with libcurl's multi interface on a thread that the Worker owns. The constructor
 * starts that thread at once: Run opens the file if one is named, Transfer drives curl, and curl
 * hands each piece of the body to Take, which stores it and reports progress. Run then calls
 * Completed with the body and, after a failure, an error. Destroying the Worker asks the thread to
 * stop, wakes it and joins it.
 */
#include "game/ground/engine_utils/web/http_transfer.h"

#include "base/format.h"

#include <curl/curl.h>

#include <fstream>
#include <thread>

namespace corvane {
namespace {

// A transfer over which nothing has come for this long has failed.
constexpr long StallSeconds = 60;

template <class T, auto Free>
using Handle = std::unique_ptr<T, decltype([](T* handle) { Free(handle); })>;

CURLM* NewMulti() {
    // curl's global set-up must come before its handles. A static local runs it once, even if two
    // threads get here together.
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

} // namespace

class HttpTransfer::Worker {
public:
    explicit Worker(Request request)
        : _request(std::move(request)), _thread([this](std::stop_token stop) { Run(stop); }) {}

    ~Worker() {
        _thread.request_stop();
        // Without this, curl_multi_poll could hold up the join for as long as its 1000 ms wait.
        // The join follows this body, when _thread is destroyed.
        curl_multi_wakeup(_multi.get());
    }

private:
    void Run(const std::stop_token& stop) {
        if (!_request.File.empty())
            _file.open(_request.File, std::ios::binary | std::ios::trunc);
        // A stream that was never asked to open a file is in a good state, so only a failed open
        // skips the transfer.
        std::optional<std::string> error = _file ? Transfer(stop) : std::nullopt;
        if (_file.is_open())
            _file.close();
        // Checked after the close, whose flush can fail too. This message replaces the one from
        // Transfer, which would only tell of a refused piece.
        if (!_file)
            error = Args("Can't write {0}", _request.File);
        _request.Completed(std::move(_body), std::move(error));
    }

    std::optional<std::string> Transfer(const std::stop_token& stop) {
        SetOptions();
        curl_multi_add_handle(_multi.get(), _easy.get());
        int running = 1;
        while (curl_multi_perform(_multi.get(), &running) == CURLM_OK && running && !stop.stop_requested())
            curl_multi_poll(_multi.get(), nullptr, 0, 1000, nullptr);

        int left = 0;
        const CURLMsg* done = curl_multi_info_read(_multi.get(), &left);
        // Copied out now, since the message does not outlive curl_multi_remove_handle. A transfer
        // stopped midway has left no message.
        const std::optional<CURLcode> result = done ? std::optional(done->data.result) : std::nullopt;
        curl_multi_remove_handle(_multi.get(), _easy.get());
        if (!result)
            return "Cancelled";
        // Comes before curl's own result, which would only say that a write failed.
        if (_received > Limit())
            return Args("The answer is larger than {0} bytes", Limit());
        if (*result != CURLE_OK)
            return _error[0] ? _error : curl_easy_strerror(*result);
        return std::nullopt;
    }

    void SetOptions() {
        CURL* easy = _easy.get();
        curl_easy_setopt(easy, CURLOPT_URL, _request.Url.c_str());
        // Addresses come from servers, and must not reach local files.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        // Keeps curl from using signals for its time-outs, which does not go well with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, StallSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StallSeconds);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _error);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* worker) {
                // Any count other than the piece's size makes curl end the transfer with a write
                // error.
                return static_cast<Worker*>(worker)->Take({data, size}) ? size : 0;
            });
    }

    int64_t Limit() const { return _request.File.empty() ? MaxBodySize : MaxFileSize; }

    bool Take(std::string_view data) {
        // Counted before anything is stored, so the piece that passes the limit is dropped whole.
        // In memory 67108864 bytes are still accepted, and one more is not.
        _received += std::ssize(data);
        if (_received > Limit())
            return false;
        if (_file.is_open())
            _file.write(data.data(), std::ssize(data));
        else
            _body.insert(_body.end(), data.begin(), data.end());

        curl_off_t total = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // curl gives -1 for an unknown length, which becomes 0 here.
        if (_request.Progress)
            _request.Progress(_received, std::max<int64_t>(total, 0));
        return !_file.fail();
    }

    Request _request;
    Handle<CURLM, curl_multi_cleanup> _multi{NewMulti()};
    Handle<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
    char _error[CURL_ERROR_SIZE] = {};
    std::ofstream _file;
    Bytes _body;
    int64_t _received = 0;
    std::jthread _thread; // Last, so that it starts after the rest and ends before it.
};

HttpTransfer::HttpTransfer(Request request) : _worker(std::make_unique<Worker>(std::move(request))) {}

HttpTransfer::~HttpTransfer() = default;

} // namespace corvane
