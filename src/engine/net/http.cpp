/*
 * Runs a blocking libcurl GET inside a task. HttpGet moves its arguments into the worker's
 * closure, Fetch performs the transfer with Append collecting the body, and failures come back in
 * the response's error.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

namespace engine {

static size_t Append(char* data, size_t size, size_t count, void* body) {
    // libcurl may call this many times per transfer, so chunks are appended; returning any other
    // count would abort the transfer.
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

static HttpResponse Fetch(const std::string& url, int timeoutMs, const std::string& userAgent) {
    // A function-local static initialises once even when several workers arrive together; if it
    // fails, every later request reports an error.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    HttpResponse response;
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    if (!curl) {
        response.error = "cannot start a request";
        return response;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    // Keeps libcurl from using signals for timeouts, which is unsuitable on worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (!userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    CURLcode result = curl_easy_perform(curl);
    // A 404 also lands here: it has a status and an empty error, and Ok() rejects it by range.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    } else {
        response.error = curl_easy_strerror(result);
    }
    curl_easy_cleanup(curl);
    return response;
}

Task<HttpResponse> HttpGet(std::string url, int timeoutMs, std::string userAgent) {
    return Task<HttpResponse>::Run([url = std::move(url), timeoutMs, userAgent = std::move(userAgent)] {
        return Fetch(url, timeoutMs, userAgent);
    });
}

}  // namespace engine
