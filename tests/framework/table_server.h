/*
 * Runs an HTTP server on a loopback port chosen by the system and answers table requests from a
 * thread of its own. The handler reads the public atomics on each request, so a test can change
 * the answers or count the requests while the server runs. The port is bound before the thread
 * starts, so Root() is complete once the constructor returns.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

/// A table server on this machine whose answers a test can change while it runs.
class TableServer {
public:
    std::atomic<int> requests{0};
    std::atomic<int> status{200};
    std::atomic<bool> malformed{false};

    TableServer() {
        server_.Get(R"(/text/(\w+)\.json)", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            response.status = status;
            std::string lang = request.matches[1];
            std::string word = lang == "russian" ? "Да" : lang == "english" ? "Yes" : "?";
            // The malformed body breaks off inside its first row but keeps the same status and
            // content type.
            response.set_content(malformed ? "{\"data\": [{\"key\": "
                                           : "{\"data\": [{\"key\": \"yes\", \"text\": \"" + word + " (served)\"}]}",
                                 "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TableServer() { Stop(); }
    void Stop() {
        // The listening thread returns only after a stop, so this precedes the join; the joinable
        // check lets the destructor follow an explicit Stop().
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/text/"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
