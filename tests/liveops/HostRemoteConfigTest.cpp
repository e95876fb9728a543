// The host's --remote-config source feeds the fetch: a file, and an address served from 127.0.0.1.
#include <sstream>
#include <string>
#include <vector>

#include "LiveopsFixture.h"
#include "app/Host.h"
#include "platform/engine/Scene.h"

using namespace liveops_test;

namespace {

// Plays whole scenarios through Host and then opens the data folder with a separate SaveStore to
// see which remote values were kept. One test feeds the same document from a file and from a local
// server, and the other cuts the network off. The host lives in an inner block so that it is gone
// before its folder is read.
struct SourceCase {
    const char* what;
    bool url;
};

TEST(HostRemoteConfig, TheGivenSourceFeedsTheFetchAndTheStoredCopies) {
    TempFolder dir;
    // Both values differ from the fallbacks passed to Load below, -1 and true, so a key that was
    // never stored fails the test.
    const std::string document = R"({"inter_ad_capping_time": 45, "collap_ad_on_off": false})";
    ConfigServer server(document);
    const std::string file = dir.Write("remote.json", document);
    for (const SourceCase c : {SourceCase{"file", false}, SourceCase{"url", true}}) {
        SCOPED_TRACE(c.what);
        engine::MainThread::Clear();
        HostOptions options;
        options.scenario = dir.Write("scenario.txt",
                                     "wait 1.5\n"
                                     "expect log Fetch completed successfully!\n"
                                     "expect log Remote data loaded and ready\n");
        // Each source gets its own folder, data-file or data-url, so the second case cannot pass
        // on values stored by the first.
        options.dataDir = dir.File(std::string("data-") + c.what);
        options.remoteConfig = c.url ? server.Url() : file;
        options.realtime = c.url;  // the answer comes over a real socket, in real time
        std::ostringstream out;
        {
            Host host(options, out);
            ASSERT_EQ(host.Play(), 0) << out.str();
        }
        const engine::SaveStore store(options.dataDir);
        EXPECT_EQ(store.Load<std::int64_t>("RemoteVariable_inter_ad_capping_time", -1), 45);
        EXPECT_EQ(store.Load<bool>("RemoteVariable_collap_ad_on_off", true), false);
        EXPECT_EQ(out.str().find(server.Url()), std::string::npos) << "the address may carry a key";
    }
    // The process-wide store is closed while the temporary folder is still in scope.
    engine::SaveStore::Shared().Close();
}

TEST(HostRemoteConfig, AFreshInstallWithNoNetworkStoresNoRemoteValue) {
    TempFolder dir;
    engine::MainThread::Clear();
    HostOptions options;
    options.scenario = dir.Write("scenario.txt",
                                 "network none\n"
                                 "wait 3\n");
    options.dataDir = dir.File("data");
    // The source does hold a value, so an empty result comes from the failed fetch and not from a
    // document with nothing to store.
    options.remoteConfig = dir.Write("remote.json", R"({"inter_ad_capping_time": 45})");
    std::ostringstream out;
    {
        Host host(options, out);
        ASSERT_EQ(host.Play(), 0) << out.str();
    }
    EXPECT_NE(out.str().find("RemoteConfig: the fetch failed: no network connection"), std::string::npos)
        << out.str();
    const engine::SaveStore store(options.dataDir);
    // No key with this prefix may exist at all, so a default saved under a remote name would fail
    // here too.
    for (const std::string& key : store.Keys()) EXPECT_FALSE(key.starts_with("RemoteVariable_")) << key;
    engine::SaveStore::Shared().Close();
}

}  // namespace
