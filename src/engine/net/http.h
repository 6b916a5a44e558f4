#pragma once

#include <string>

#include "engine/core/task.h"

namespace engine {

struct HttpResponse {
    int status = 0;  ///< HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;  ///< why no answer arrived, empty otherwise
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// A GET on a worker thread; only http and https addresses are followed. The task always completes: a failure is
/// an `HttpResponse` with `error` set. A non-empty `userAgent` is sent as the request's "User-Agent" header, for a
/// site that serves its pages by the browser asking.
Task<HttpResponse> HttpGet(std::string url, int timeoutMs = 10000, std::string userAgent = {});

}  // namespace engine
