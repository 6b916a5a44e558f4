/*
 * Checks that work done on other threads comes back to the main thread, and that a parallel loop
 * covers its range exactly. Posted calls and task continuations run during Loop::Frame, so the
 * tests keep running frames until the result is there. The HTTP test starts a small server on its
 * own thread and fetches from it through the same tasks.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/core/main_thread.h"
#include "engine/core/parallel.h"
#include "engine/core/task.h"
#include "engine/net/http.h"
#include "engine/scene/loop.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
/// Runs frames until `done` or about five seconds have passed.
template <class Done>
bool FramesUntil(Done done) {
    // The sleep gives worker threads real time to finish, and 500 rounds of 10 ms make the five
    // seconds. `done` is called before each frame and once more for the result, so it must be
    // cheap to repeat and change nothing.
    for (int i = 0; i < 500 && !done(); ++i) {
        Loop::Frame(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}
}  // namespace

class ThreadsTest : public testing_support::EngineTest {};

TEST_F(ThreadsTest, CallsPostedFromManyThreadsAllRunOnTheMainThread) {
    std::atomic<int> ran{0};
    // A plain int is enough when the calls do run on the main thread. `ran` is atomic so that its
    // count holds even if they do not.
    int onMain = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                MainThread::Post([&] {
                    ++ran;
                    onMain += MainThread::IsMainThread();
                });
        });
    // All 8 * 250 = 2000 calls are posted before the frame starts, so a single frame has to run
    // the whole queue.
    for (auto& thread : threads) thread.join();
    Loop::Frame(0.01);
    EXPECT_EQ(ran, 2000);
    EXPECT_EQ(onMain, 2000);
}

TEST_F(ThreadsTest, ATaskContinuesOnTheMainThread) {
    Task<int> task = Task<int>::Run([] { return 6 * 7; });
    int result = 0;
    bool onMain = false;
    task.Then([&](const Task<int>& done) {
        result = done.Result();
        onMain = MainThread::IsMainThread();
    });
    ASSERT_TRUE(FramesUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(onMain);

    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void, which does not suit a Task<int>.
    Task<int> failing = Task<int>::Run([]() -> int { throw std::runtime_error("no network"); });
    ASSERT_TRUE(FramesUntil([&] { return failing.Done(); }));
    EXPECT_TRUE(failing.Failed());
    EXPECT_EQ(failing.Error(), "no network");
}

TEST_F(ThreadsTest, HttpGetsFromALoopbackServerAndReportsFailures) {
    httplib::Server server;
    server.Get("/table.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"hello\":\"Привет\"}", "application/json");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    server.Get("/agent", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("User-Agent"), "text/plain");
    });
    // The port is bound before the thread starts, so its number is known when the addresses are
    // built. listen_after_bind blocks until the server is stopped, and so needs a thread of its
    // own.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    std::string base = "http://127.0.0.1:" + std::to_string(port);

    Task<HttpResponse> ok = HttpGet(base + "/table.json", 3000);
    Task<HttpResponse> error = HttpGet(base + "/broken", 3000);
    // A port where no server is expected, so the connection itself fails. That must give an error
    // text, unlike the 500 above, which is an answer with a status.
    Task<HttpResponse> refused = HttpGet("http://127.0.0.1:1/none", 3000);
    Task<HttpResponse> notWeb = HttpGet("file:///etc/passwd", 3000);
    Task<HttpResponse> asBrowser = HttpGet(base + "/agent", 3000, "Browser/2.0 (test)");
    Task<HttpResponse> plain = HttpGet(base + "/agent", 3000);
    ASSERT_TRUE(FramesUntil([&] {
        return ok.Done() && error.Done() && refused.Done() && notWeb.Done() && asBrowser.Done() && plain.Done();
    }));
    // Stopping comes first: it makes listen_after_bind return, without which the join would wait
    // for ever.
    server.stop();
    serving.join();

    EXPECT_TRUE(ok.Result().Ok());
    // The body holds text outside ASCII, so this also checks that its bytes arrive unchanged.
    EXPECT_EQ(ok.Result().body, "{\"hello\":\"Привет\"}");
    EXPECT_EQ(error.Result().status, 500);
    EXPECT_FALSE(error.Result().Ok());
    EXPECT_FALSE(refused.Result().Ok());
    EXPECT_FALSE(refused.Result().error.empty());
    EXPECT_FALSE(notWeb.Result().Ok()) << "only web addresses are fetched";
    EXPECT_TRUE(notWeb.Result().body.empty());
    EXPECT_EQ(asBrowser.Result().body, "Browser/2.0 (test)");
    EXPECT_NE(plain.Result().body, "Browser/2.0 (test)") << "an agent is sent only where one is given";
}

TEST(Parallel, EveryIndexIsVisitedOnce) {
    // The counters start at 0 and are atomic, so two threads visiting the same index would leave 2
    // and not lose a count; a skipped index would stay 0.
    std::vector<std::atomic<int>> visits(100000);
    ParallelFor(0, static_cast<int>(visits.size()), 1000, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) ++visits[static_cast<size_t>(i)];
    });
    for (auto& count : visits) ASSERT_EQ(count, 1);
}
