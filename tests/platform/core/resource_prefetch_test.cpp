// Reading resources ahead of need: one a frame, at the end of the frame.
#include "platform/core/resource_prefetch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/resources.h"
#include "platform/core/temp_assets.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using platform::Resource;
using platform::ResourcePrefetch;
using platform::Resources;

class Note final : public Resource {};

int notesRead = 0;

std::unique_ptr<Resource> ReadNote(const std::filesystem::path&) {
    ++notesRead;
    return std::make_unique<Note>();
}

class ResourcePrefetchTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        notesRead = 0;
        for (const char* name : {"a", "b", "c"}) {
            assets.Write(std::string("Notes/") + name + ".note", "x");
        }
        Resources::SetRoots({assets.root()});
        Resources::RegisterLoader<Note>({".note"}, ReadNote);
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoots({});
    }
    static bool Cached(const char* path) { return Resources::IsCached<Note>(path); }

    core_resources_test::TempAssets assets;
};

TEST_F(ResourcePrefetchTest, ReadsOneAFrameSoonFirstAndSkipsWhatIsCachedOrMissing) {
    testing_support::LogCapture log;
    auto& prefetch = engine.System<ResourcePrefetch>();
    prefetch.Request<Note>("Notes/a");
    prefetch.Request<Note>("Notes/missing");
    prefetch.Request<Note>("Notes/b");
    prefetch.Request<Note>("Notes/c");
    prefetch.Request<Note>("Notes/c", true);
    // Loaded by the game meanwhile: its turn passes to the next one.
    Resources::Load<Note>("Notes/a");
    EXPECT_EQ(notesRead, 1);

    Frame();
    EXPECT_TRUE(Cached("Notes/c"));
    EXPECT_FALSE(Cached("Notes/b"));
    EXPECT_EQ(notesRead, 2);
    // "a" is cached, "missing" has no file: "b" is this frame's one.
    Frame();
    EXPECT_TRUE(Cached("Notes/b"));
    EXPECT_EQ(notesRead, 3);
    Frame();
    EXPECT_EQ(notesRead, 3);
    EXPECT_EQ(prefetch.queued(), 0u);
    // A missing file read ahead is no fault of the game's: nothing is logged, and
    // nothing is cached, so that the game's own Load still reports it.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(Cached("Notes/missing"));
}

TEST_F(ResourcePrefetchTest, SwitchedOffItDropsWhatWasQueuedAndWhatIsAskedFor) {
    auto& prefetch = engine.System<ResourcePrefetch>();
    prefetch.Request<Note>("Notes/a");
    prefetch.set_enabled(false);
    prefetch.Request<Note>("Notes/b", true);
    EXPECT_EQ(prefetch.queued(), 0u);
    Frame(3);
    EXPECT_EQ(notesRead, 0);
    // The game's own Load still reads what it needs.
    EXPECT_NE(Resources::Load<Note>("Notes/b"), nullptr);
    EXPECT_EQ(notesRead, 1);

    prefetch.set_enabled(true);
    prefetch.Request<Note>("Notes/c");
    Frame();
    EXPECT_TRUE(Cached("Notes/c"));
}

}  // namespace
