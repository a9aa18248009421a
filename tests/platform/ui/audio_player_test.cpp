/*
 * Tests the audio player's life cycle: it keeps its bytes, is listed by PlayingAudioPlayers from
 * Play until FinishPlaying, calls its finished handler once, and the list never keeps it alive.
 */
#include <gtest/gtest.h>

#include "platform/ui/AudioPlayer.h"

namespace fmx {
namespace {

TEST(AudioPlayer, KeepsItsDataAndIsListedWhilePlaying) {
  const std::shared_ptr<TAudioPlayer> player = TAudioPlayer::Create({1, 2, 3});
  EXPECT_EQ(player->Data(), (rtl::TBytes{1, 2, 3}));
  EXPECT_FALSE(player->Playing());
  EXPECT_TRUE(PlayingAudioPlayers().empty());
  player->Play();
  // A second Play must not list the player twice.
  player->Play();
  EXPECT_TRUE(player->Playing());
  EXPECT_EQ(PlayingAudioPlayers(), std::vector<std::shared_ptr<TAudioPlayer>>{player});
  int finished = 0;
  player->SetOnFinished([&](TAudioPlayer& APlayer) {
    EXPECT_EQ(&APlayer, player.get());
    EXPECT_FALSE(APlayer.Playing());
    ++finished;
  });
  player->FinishPlaying();
  // A second finish must not call the handler again.
  player->FinishPlaying();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(PlayingAudioPlayers().empty());
}

TEST(AudioPlayer, TheListDoesNotKeepAPlayerAlive) {
  std::weak_ptr<TAudioPlayer> gone;
  {
    const std::shared_ptr<TAudioPlayer> player = TAudioPlayer::Create({});
    player->Play();
    gone = player;
  }
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(PlayingAudioPlayers().empty());
}

TEST(AudioPlayer, TheFinishedHandlerMayReleaseThePlayer) {
  std::shared_ptr<TAudioPlayer> player = TAudioPlayer::Create({9});
  std::weak_ptr<TAudioPlayer> watch = player;
  player->SetOnFinished([&](TAudioPlayer&) { player.reset(); });
  player->Play();
  // The temporary from lock keeps the player alive through FinishPlaying while the handler drops
  // the other reference; it expires once the statement ends.
  watch.lock()->FinishPlaying();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace fmx
