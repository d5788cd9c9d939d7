/*
 * Checks the bookkeeping that says which writes have reached a lasting store that answers later.
 * AfterWrite asks the handler for a copy, and the handler's callback reports whether it was kept;
 * with no handler a write counts as kept at once. The fixture holds the callbacks back until
 * Answer is called, so tests can put more writes or a failure in between.
 */
#include "engine/core/store_sync.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::StoreSync;

// A store that answers when the test says, as IndexedDB answers on a later turn of the page.
class StoreSyncTest : public testing::Test {
 protected:
  void SetUp() override {
    StoreSync::SetHandler([this](std::function<void(bool)> done) { copies.push_back(std::move(done)); });
  }
  // The handler captures this fixture, so it must be taken out before the fixture is destroyed.
  void TearDown() override { StoreSync::SetHandler(nullptr); }
  void Answer(bool kept) {
    // Moved out and erased before the call, because done may start the next copy at once, and that
    // pushes onto the same vector.
    std::function<void(bool)> done = std::move(copies.front());
    copies.erase(copies.begin());
    done(kept);
  }
  std::vector<std::function<void(bool)>> copies;
};

TEST(StoreSyncWithoutHandler, EveryWriteIsKeptAtOnce) {
  StoreSync::SetHandler(nullptr);
  StoreSync::AfterWrite();
  StoreSync::AfterWrite();
  EXPECT_TRUE(StoreSync::AllKept());
  EXPECT_EQ(StoreSync::Kept(), 2u);
}

TEST_F(StoreSyncTest, AWriteCountsAsKeptOnlyOnceTheStoreAnswers) {
  StoreSync::AfterWrite();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_FALSE(StoreSync::AllKept());
  Answer(true);
  EXPECT_TRUE(StoreSync::AllKept());
  EXPECT_EQ(StoreSync::Kept(), 1u);
}

TEST_F(StoreSyncTest, WritesDuringACopyAreFoldedIntoOneMoreCopyAfterIt) {
  StoreSync::AfterWrite();
  StoreSync::AfterWrite();
  StoreSync::AfterWrite();
  ASSERT_EQ(copies.size(), 1u);  // never two copies at once
  Answer(true);
  // The first copy vouches just for the write that started it, since the other two came while it
  // was under way. The second copy covers both and takes the count from 1 to 3.
  EXPECT_EQ(StoreSync::Kept(), 1u);
  ASSERT_EQ(copies.size(), 1u);  // the later writes go in one copy
  Answer(true);
  EXPECT_EQ(StoreSync::Kept(), 3u);
  EXPECT_TRUE(StoreSync::AllKept());
  EXPECT_TRUE(copies.empty());
}

TEST_F(StoreSyncTest, AFailedCopyIsTriedAgainAtTheNextWrite) {
  StoreSync::AfterWrite();
  EXPECT_FALSE(StoreSync::Failure()) << "under way is not failed";
  Answer(false);
  EXPECT_FALSE(StoreSync::AllKept());
  EXPECT_EQ(StoreSync::Failure(), "the lasting store did not take it");
  // A failure does not start a new copy by itself; the next write does.
  EXPECT_TRUE(copies.empty());
  StoreSync::AfterWrite();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(StoreSync::Failure()) << "told until a copy gets there";
  Answer(true);
  EXPECT_TRUE(StoreSync::AllKept());
  // The copy that succeeds covers the earlier failed write too, hence two kept after one good
  // answer.
  EXPECT_EQ(StoreSync::Kept(), 2u);
  EXPECT_FALSE(StoreSync::Failure());
}

TEST_F(StoreSyncTest, TheFailureIsToldInThePlatformsWordsAndANewHandlerForgetsIt) {
  StoreSync::SetHandler([this](std::function<void(bool)> done) { copies.push_back(std::move(done)); },
                        "the browser's storage did not take it");
  StoreSync::AfterWrite();
  Answer(false);
  EXPECT_EQ(StoreSync::Failure(), "the browser's storage did not take it");
  // Changing the handler clears the failure without any successful copy.
  StoreSync::SetHandler(nullptr);
  EXPECT_FALSE(StoreSync::Failure());
}

}  // namespace
