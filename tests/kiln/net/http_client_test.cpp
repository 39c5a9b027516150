#include "kiln/net/http_client.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <cstdlib>
#include <optional>
#include <thread>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"
#include "http_server/local_http_server.h"

using kiln::HttpClient;
using kiln::HttpMethod;
using kiln::HttpRequest;
using kiln::HttpResponse;
using testing_net::LocalHttpServer;
using testing_net::ReceivedRequest;
using testing_net::makeReply;
using testing_net::Reply;
using testing_net::silentReply;

namespace {

// The same scheduler the client delivers through, which is why updating it here makes callbacks
// run.
kiln::Scheduler& scheduler() { return kiln::Director::instance().getScheduler(); }

// Ticks the main-thread scheduler until `done` holds; gives up after 20 s of wall time.
bool tickUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Ticks before looking at the condition, so at least one update runs even if it already
        // holds.
        scheduler().update(1.0f / 60.0f);
        if (done()) return true;
        // Leaves time for the worker and server threads instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Waits (without ticking) until the server has finished `count` connections.
bool waitForServer(const LocalHttpServer& server, int count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Returns true at once if the count is already reached; the deadline matters only while it is
    // short.
    while (server.handled() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Method, size cap and time-outs keep the request's defaults; the status test below confirms that
// such a request goes out as GET.
HttpRequest get(const std::string& url, const std::string& tag = "t") {
    HttpRequest request;
    request.url = url;
    request.tag = tag;
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        kiln::setLogToStderr(false);
        kiln::setLogSink([this](kiln::LogLevel, const std::string& line) { logs.push_back(line); });
        scheduler().update(0);  // drop anything an earlier test left queued
    }
    void TearDown() override {
        kiln::setLogSink({});
        kiln::setLogToStderr(true);
    }

    // Sends one request and ticks until its answer arrives.
    HttpResponse fetch(HttpRequest request) {
        // Empty means that no answer has come yet, which a default HttpResponse could not tell
        // apart from a failed one.
        std::optional<HttpResponse> answer;
        // Replaces any callback the caller had set, so tests that need their own call send()
        // directly.
        request.callback = [&](const HttpResponse& r) { answer = r; };
        client.send(std::move(request));
        EXPECT_TRUE(tickUntil([&] { return answer.has_value(); })) << "no answer was delivered";
        // If nothing arrived, the failure is already recorded above and the caller goes on with a
        // default response instead of reading an empty optional.
        return answer.value_or(HttpResponse{});
    }

    // Each test gets a new client, so a cap or time-out set on it ends with the test.
    HttpClient client;
    std::vector<std::string> logs;
};

TEST_F(HttpClientTest, PostSendsTheExactBodyAndHeaderLines) {
    LocalHttpServer server([](const ReceivedRequest&) { return makeReply(200, "{\"result\":true}"); });
    HttpRequest request = get(server.url("/serverInfo/advert/getResult"), "CROSS");
    request.method = HttpMethod::Post;
    // One line has no space after the colon and the other has one; the server must see both values
    // without a leading space.
    request.headers = {"Content-Type:text/plain;charset=UTF-8", "X-Cake: lemon drizzle"};
    // Binary body: a zero byte, a line break and high bytes must all arrive untouched.
    const std::string body = std::string("{\"context\":{\"count\":3}}\0\r\n\xff\xfe", 28);
    // The explicit length of 28 covers 23 characters of JSON and the five bytes after them.
    // Without it the string would end at the zero byte.
    request.setBody(body);

    HttpResponse answer = fetch(request);

    ASSERT_EQ(server.received().size(), 1u);
    ReceivedRequest seen = server.received()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/serverInfo/advert/getResult");
    EXPECT_EQ(seen.header("Content-Type"), "text/plain;charset=UTF-8");
    // Exactly one, so the client adds no Content-Type of its own beside the caller's.
    EXPECT_EQ(seen.headerCount("Content-Type"), 1);
    EXPECT_EQ(seen.header("X-Cake"), "lemon drizzle");
    // Without an Expect header the client does not ask the server for leave before sending the
    // body.
    EXPECT_EQ(seen.header("Expect"), "");
    EXPECT_EQ(seen.body, body);
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.bodyText(), "{\"result\":true}");
    EXPECT_EQ(answer.tag, "CROSS");
    EXPECT_EQ(answer.error, "");
}

TEST_F(HttpClientTest, LargePostBodyIsSentWithoutWaitingForContinue) {
    LocalHttpServer server([](const ReceivedRequest& r) { return makeReply(200, std::to_string(r.body.size())); });
    HttpRequest request = get(server.url("/upload"));
    request.method = HttpMethod::Post;
    // 3u << 20 is 3145728 bytes. The server answers with the size it received, so a body cut short
    // shows up as a smaller number.
    request.body.assign(3u << 20, 0x5a);

    HttpResponse answer = fetch(request);

    EXPECT_TRUE(answer.succeeded) << answer.error;
    EXPECT_EQ(answer.bodyText(), std::to_string(3u << 20));
}

struct StatusCase {
    int status;
    std::string body;
    bool succeeded;
};

TEST_F(HttpClientTest, GetReturnsTheBodyAndOnlyTwoHundredsSucceed) {
    // 204 shows that success does not depend on having a body, while 404 and 500 show that a
    // failed answer still hands over the one it got.
    const StatusCase cases[] = {
        {200, "sprinkles", true},
        {204, "", true},
        {404, "no such cake", false},
        {500, "oven broke", false},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.status);
        // A new server for each case, so its list of received requests holds just this one.
        LocalHttpServer server([&](const ReceivedRequest&) { return makeReply(c.status, c.body); });
        HttpResponse answer = fetch(get(server.url("/pictures/cake.png?size=2"), "cake.png"));

        ASSERT_EQ(server.received().size(), 1u);
        EXPECT_EQ(server.received()[0].method, "GET");
        EXPECT_EQ(server.received()[0].target, "/pictures/cake.png?size=2");
        EXPECT_EQ(answer.succeeded, c.succeeded);
        EXPECT_EQ(answer.statusCode, c.status);
        EXPECT_EQ(answer.bodyText(), c.body);
        EXPECT_EQ(answer.tag, "cake.png");
        // The error text is empty exactly when the request succeeded.
        EXPECT_EQ(answer.error.empty(), c.succeeded) << answer.error;
    }
}

// One reply size against one cap. With withLength set, the reply declares its length up front;
// otherwise the body ends when the connection closes, and the client can only find out by counting
// what arrives.
struct SizeCase {
    const char* name;
    size_t cap;  // 0: the client's default
    size_t bodySize;
    bool withLength;
    bool fits;
};

TEST_F(HttpClientTest, AnswersOverTheSizeCapFailWithNoPartialBody) {
    const size_t eightMiB = HttpClient::kDefaultMaxResponseBytes;
    // The cap is inclusive: with a cap of 1000, a body of 1000 bytes fits and one of 1001 fails,
    // whether or not the length was declared.
    const SizeCase cases[] = {
        {"exactly the cap, with length", 1000, 1000, true, true},
        {"one over, with length", 1000, 1001, true, false},
        {"exactly the cap, until close", 1000, 1000, false, true},
        {"one over, until close", 1000, 1001, false, false},
        {"far over, until close", 4096, 600000, false, false},
        {"default cap, one over, until close", 0, eightMiB + 1, false, false},
        {"default cap, exactly, with length", 0, eightMiB, true, true},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body(c.bodySize, 'x');
        LocalHttpServer server([&](const ReceivedRequest&) {
            Reply reply = makeReply(200, body);
            reply.withLength = c.withLength;
            return reply;
        });
        HttpRequest request = get(server.url("/big"));
        request.maxResponseBytes = c.cap;

        HttpResponse answer = fetch(request);

        EXPECT_EQ(answer.succeeded, c.fits) << answer.error;
        if (c.fits) {
            EXPECT_EQ(answer.body.size(), c.bodySize);
        } else {
            // Unlike a 404 or 500 answer, which keeps its body, an oversized one gives back
            // nothing, so a caller cannot mistake a cut-off body for a whole one.
            EXPECT_TRUE(answer.body.empty());
            // Follows the client's rule that 0 means the default, so the expected message names
            // the cap that was really in force.
            const size_t cap = c.cap ? c.cap : eightMiB;
            EXPECT_NE(answer.error.find("larger than " + std::to_string(cap) + " bytes"), std::string::npos)
                << answer.error;
        }
    }
}

TEST_F(HttpClientTest, ClientWideSizeCapAppliesWhenTheRequestSetsNone) {
    LocalHttpServer server([](const ReceivedRequest&) { return makeReply(200, std::string(200, 'y')); });
    client.setMaxResponseBytes(100);
    // get() leaves the request's own cap unset, so the client's 100 applies and the 200-byte body
    // is refused.
    HttpResponse answer = fetch(get(server.url("/")));
    EXPECT_FALSE(answer.succeeded);
    EXPECT_TRUE(answer.body.empty());
}

TEST_F(HttpClientTest, SilentServerTimesOutOnRead) {
    struct Case {
        const char* name;
        bool onRequest;  // else on the client
    };
    // The same silence is tried twice, first with the limit on the request and then with it on the
    // client, which must apply when the request sets none.
    for (Case c : {Case{"request time-out", true}, Case{"client time-out", false}}) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(silentReply);
        HttpRequest request = get(server.url("/slow"), "ICON");
        if (c.onRequest) {
            request.readTimeout = 0.3;
        } else {
            client.setTimeoutForRead(0.3);
        }

        HttpResponse answer = fetch(request);

        EXPECT_FALSE(answer.succeeded);
        // No status line ever arrived, and 0 stands for that.
        EXPECT_EQ(answer.statusCode, 0);
        EXPECT_TRUE(answer.body.empty());
        EXPECT_NE(answer.error.find("time-out"), std::string::npos) << answer.error;
        EXPECT_EQ(answer.tag, "ICON");
        // Puts the client-wide value back, because both rounds share one client and a case added
        // later would inherit it.
        client.setTimeoutForRead(HttpClient::kDefaultReadTimeout);
    }
}

// A server that keeps sending a few bytes never trips the read time-out; the
// overall deadline ends the transfer anyway, and the next request goes ahead.
TEST_F(HttpClientTest, ADripFeedingServerIsCutOffAtTheOverallDeadline) {
    struct Case {
        const char* name;
        bool onRequest;  // else on the client
    };
    for (Case c : {Case{"request deadline", true}, Case{"client deadline", false}}) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([](const ReceivedRequest& r) {
            if (r.target == "/quick") return makeReply(200, "quick");
            Reply drip = makeReply(200, std::string(4000, '#'));
            drip.dripBytes = 1;
            drip.dripIntervalMs = 100;  // 400 s for the whole answer, never 0.1 s without a byte
            return drip;
        });
        HttpRequest slow = get(server.url("/drip"), "DRIP");
        slow.readTimeout = 0.5;
        if (c.onRequest) slow.totalTimeout = 1.5;
        else client.setTimeoutForTotal(1.5);
        std::optional<HttpResponse> slowAnswer, quickAnswer;
        slow.callback = [&](const HttpResponse& r) { slowAnswer = r; };
        HttpRequest quick = get(server.url("/quick"), "QUICK");
        quick.callback = [&](const HttpResponse& r) { quickAnswer = r; };
        client.send(std::move(slow));
        client.send(std::move(quick));
        ASSERT_TRUE(tickUntil([&] { return quickAnswer.has_value(); }));
        ASSERT_TRUE(slowAnswer.has_value());
        EXPECT_FALSE(slowAnswer->succeeded);
        EXPECT_TRUE(slowAnswer->body.empty()) << "no partial answer";
        EXPECT_NE(slowAnswer->error.find("overall time-out"), std::string::npos) << slowAnswer->error;
        EXPECT_TRUE(quickAnswer->succeeded);
        EXPECT_EQ(quickAnswer->bodyText(), "quick");
        client.setTimeoutForTotal(HttpClient::kDefaultTotalTimeout);
    }
}

// The server promises the whole picture and hangs up halfway: that is a failed
// transfer with no body, never a short answer that looks whole.
TEST_F(HttpClientTest, AnAnswerCutOffMidTransferFailsWithNoBody) {
    const std::string picture(64 * 1024, 'p');
    LocalHttpServer server([&picture](const ReceivedRequest&) {
        Reply cut = makeReply(200, picture);
        cut.cutAfterBytes = picture.size() / 2;
        return cut;
    });
    HttpResponse answer = fetch(get(server.url("/pics/pie.png"), "pie.png"));
    EXPECT_FALSE(answer.succeeded);
    EXPECT_TRUE(answer.body.empty());
    EXPECT_FALSE(answer.error.empty());
    EXPECT_EQ(answer.tag, "pie.png");
}

TEST_F(HttpClientTest, ClosedPortIsRefused) {
    // With nothing listening on the port the connection itself fails, so there is an error text
    // but no HTTP status.
    HttpResponse answer = fetch(get("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/"));
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.statusCode, 0);
    EXPECT_FALSE(answer.error.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
    LocalHttpServer server([](const ReceivedRequest&) { return makeReply(200, "should not be asked"); });
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "ftp://" + hostPort + "/",
        "gopher://" + hostPort + "/",
        "javascript:alert('http://" + hostPort + "/')",
        hostPort + "/no-scheme",
        "http://",
        "http:///path-without-host",
        "http://" + hostPort + "/line\nbreak",
        " http://" + hostPort + "/",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        std::optional<HttpResponse> answer;
        HttpRequest request = get(url, "bad");
        request.callback = [&](const HttpResponse& r) { answer = r; };
        client.send(request);
        // Even a refusal found at once must wait for a tick, so callers never have their callback
        // run in the middle of send().
        EXPECT_FALSE(answer.has_value()) << "answered inside send() instead of on a tick";
        // A single tick with no waiting must be enough, so the refusal has to be queued by the
        // time send() returns.
        scheduler().update(1.0f / 60.0f);
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->succeeded);
        EXPECT_EQ(answer->tag, "bad");
        EXPECT_NE(answer->error.find("http://"), std::string::npos) << answer->error;
    }
    // Several of the addresses carry this server's port, so an empty list shows that no request
    // was made for them.
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, RedirectToAFileUrlIsNotFollowed) {
    // mkstemp overwrites the six X characters in this array, so afterwards it holds the real name
    // used in the Location header.
    char path[] = "/tmp/brindlebake-net-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // 12 is the length of "local secret".
    ASSERT_EQ(write(fd, "local secret", 12), 12);
    close(fd);
    LocalHttpServer server([&](const ReceivedRequest&) {
        Reply reply = makeReply(302, "");
        reply.extraHeaders = {std::string("Location: file://") + path};
        return reply;
    });

    HttpResponse answer = fetch(get(server.url("/go")));
    // Must come after the fetch: with the file already gone, a followed redirect would find
    // nothing to read and the test would pass for the wrong reason.
    unlink(path);

    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.bodyText().find("local secret"), std::string::npos);
}

TEST_F(HttpClientTest, RedirectWithinHttpIsFollowed) {
    // The first request, for /old, is sent on to /new by a relative Location, and the second gets
    // the 200 that the caller sees.
    LocalHttpServer server([](const ReceivedRequest& r) {
        if (r.target == "/old") {
            Reply reply = makeReply(302, "");
            reply.extraHeaders = {"Location: /new"};
            return reply;
        }
        return makeReply(200, "moved here");
    });
    HttpResponse answer = fetch(get(server.url("/old")));
    EXPECT_TRUE(answer.succeeded) << answer.error;
    EXPECT_EQ(answer.bodyText(), "moved here");
}

TEST_F(HttpClientTest, HeaderLineWithALineBreakIsRefused) {
    LocalHttpServer server([](const ReceivedRequest&) { return makeReply(200, "ok"); });
    HttpRequest request = get(server.url("/"));
    // Sent as it stands, this one entry would reach the server as two header lines, so the whole
    // request is refused before anything is sent.
    request.headers = {"X-Name: cake\r\nX-Injected: yes"};
    HttpResponse answer = fetch(request);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpClientTest, AnswersRunOnTheMainThreadOnlyWhenTheSchedulerTicks) {
    LocalHttpServer server([](const ReceivedRequest&) { return makeReply(200, "ready"); });
    // Stays empty until the callback runs, so it records both whether it ran and on which thread.
    std::optional<std::thread::id> callbackThread;
    HttpRequest request = get(server.url("/"));
    request.callback = [&](const HttpResponse&) { callbackThread = std::this_thread::get_id(); };
    client.send(request);

    ASSERT_TRUE(waitForServer(server, 1));
    // The worker has the whole answer by now, but nothing runs until a tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(callbackThread.has_value());
    // A finished transfer still counts as pending until its callback has been delivered.
    EXPECT_EQ(client.pendingCount(), 1u);

    ASSERT_TRUE(tickUntil([&] { return callbackThread.has_value(); }));
    EXPECT_EQ(*callbackThread, std::this_thread::get_id());
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestsAreAnsweredInTheOrderSent) {
    // The server echoes the path, so each answer shows that its body belongs to its own tag as
    // well as its place in the order.
    LocalHttpServer server([](const ReceivedRequest& r) { return makeReply(200, r.target); });
    std::vector<std::string> order;
    for (const char* tag : {"one", "two", "three", "four"}) {
        HttpRequest request = get(server.url(std::string("/") + tag), tag);
        request.callback = [&](const HttpResponse& r) { order.push_back(r.tag + "=" + r.bodyText()); };
        client.send(request);
    }
    ASSERT_TRUE(tickUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"one=/one", "two=/two", "three=/three", "four=/four"}));
}

TEST_F(HttpClientTest, FailureIsLoggedOnceWithoutTheQueryOrBody) {
    LocalHttpServer server([](const ReceivedRequest&) { return makeReply(500, "secret-body-text"); });
    fetch(get(server.url("/feed?token=hunter2"), "CROSS"));

    ASSERT_EQ(logs.size(), 1u);
    // The logged address stops before the query: /feed is there, but the token after the question
    // mark is not.
    EXPECT_NE(logs[0].find(server.url("/feed")), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("CROSS"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("500"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[0].find("hunter2"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[0].find("secret-body-text"), std::string::npos) << logs[0];
}

TEST_F(HttpClientTest, SuccessIsNotLogged) {
    LocalHttpServer server([](const ReceivedRequest&) { return makeReply(200, "fine"); });
    fetch(get(server.url("/")));
    EXPECT_TRUE(logs.empty());
}

TEST_F(HttpClientTest, CancelAllDropsPendingWorkAndTheClientStaysUsable) {
    LocalHttpServer silent(silentReply);
    LocalHttpServer good([](const ReceivedRequest&) { return makeReply(200, "after"); });
    int cancelledCalls = 0;
    // Several requests, so that cancelling has to deal with ones still waiting as well as one that
    // may be under way.
    for (int i = 0; i < 3; ++i) {
        HttpRequest request = get(silent.url("/hang"));
        request.callback = [&](const HttpResponse&) { ++cancelledCalls; };
        client.send(request);
    }
    client.cancelAll();
    // The count drops to zero at once, without a tick.
    EXPECT_EQ(client.pendingCount(), 0u);

    // The hanging transfers must not hold up the client: a new request on it still gets its
    // answer.
    HttpResponse answer = fetch(get(good.url("/")));
    EXPECT_TRUE(answer.succeeded) << answer.error;
    EXPECT_EQ(answer.bodyText(), "after");
    // Extra ticks give a cancelled callback that was still queued the chance to run and be
    // counted.
    for (int i = 0; i < 10; ++i) scheduler().update(1.0f / 60.0f);
    EXPECT_EQ(cancelledCalls, 0);
}

// Where a callback's captures are destroyed: reference counts in the game are
// not atomic, so a callback must never be let go on the worker.
struct DestroyedOn {
    // Guards the two fields below, because the destructor that writes them may run on a different
    // thread from the test that reads them.
    std::mutex mutex;
    bool destroyed = false;
    std::thread::id thread;
};
// Captured by a callback, it is destroyed with the last copy of that callback and notes the thread
// this happened on.
struct Witness {
    explicit Witness(std::shared_ptr<DestroyedOn> to) : record(std::move(to)) {}
    ~Witness() {
        std::lock_guard<std::mutex> lock(record->mutex);
        record->destroyed = true;
        record->thread = std::this_thread::get_id();
    }
    // Shared with the test, so the record can still be read after the witness is gone.
    std::shared_ptr<DestroyedOn> record;
};

TEST_F(HttpClientTest, ACancelledRunningRequestsCallbackIsDestroyedOnTheMainThread) {
    LocalHttpServer silent(silentReply);
    auto record = std::make_shared<DestroyedOn>();
    int calls = 0;
    {
        HttpRequest request = get(silent.url("/hang"));
        auto witness = std::make_shared<Witness>(record);
        request.callback = [witness, &calls](const HttpResponse&) { ++calls; };
        // From here on the callback's capture is the only owner, so the witness dies exactly when
        // the callback does.
        witness.reset();
        // Moved rather than copied, so that the local request does not keep the callback alive on
        // this side.
        client.send(std::move(request));
    }
    // The worker is in the middle of the transfer when it is cancelled.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until the server has the request, so that the cancel meets a running transfer and not
    // one still in the queue.
    while (silent.received().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(silent.received().size(), 1u);
    client.cancelAll();
    // The callback comes back to the main thread to be destroyed, so the scheduler has to be
    // ticked for that to happen.
    ASSERT_TRUE(tickUntil([&] {
        std::lock_guard<std::mutex> lock(record->mutex);
        return record->destroyed;
    }));
    EXPECT_EQ(record->thread, std::this_thread::get_id());
    EXPECT_EQ(calls, 0);
}

// Uses no fixture, because the client must be destroyed inside the test while the scheduler goes
// on ticking.
TEST(HttpClientShutdown, DestroyingTheClientCancelsEverythingAndNothingIsDeliveredLater) {
    LocalHttpServer silent(silentReply);
    LocalHttpServer good([](const ReceivedRequest&) { return makeReply(200, "late"); });
    int calls = 0;
    {
        HttpClient client;
        HttpRequest answered = get(good.url("/"));
        answered.callback = [&](const HttpResponse&) { ++calls; };
        client.send(answered);
        ASSERT_TRUE(waitForServer(good, 1));  // its answer may already be queued for the main thread
        // With one request answered but not yet delivered and two that get no reply, the
        // destructor meets both kinds of unfinished work.
        for (int i = 0; i < 2; ++i) {
            HttpRequest hanging = get(silent.url("/hang"));
            hanging.callback = [&](const HttpResponse&) { ++calls; };
            client.send(hanging);
        }
    }
    // The client is gone by now; a delivery still left in the scheduler would run here and raise
    // the count.
    for (int i = 0; i < 10; ++i) scheduler().update(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
}

// The first client is destroyed without ever sending, the second after its only answer was
// delivered, so neither has work to cancel.
TEST(HttpClientShutdown, AnIdleOrUnusedClientDestroysCleanly) {
    { HttpClient unused; }
    LocalHttpServer good([](const ReceivedRequest&) { return makeReply(200, "done"); });
    HttpClient client;
    int calls = 0;
    HttpRequest request = get(good.url("/"));
    request.callback = [&](const HttpResponse&) { ++calls; };
    client.send(request);
    ASSERT_TRUE(tickUntil([&] { return calls == 1; }));
}

}  // namespace
