#include "platform/ui/AudioPlayer.h"

#include <mutex>

namespace fmx {
namespace {

// The sound device's view of what plays; it does not keep a player alive.
struct TPlayingList {
  std::mutex Mutex;
  std::vector<std::weak_ptr<TAudioPlayer>> Players;

  // Drops APlayer and every player that is gone; call with Mutex held.
  void Remove(const TAudioPlayer* APlayer) {
    std::erase_if(Players, [APlayer](const std::weak_ptr<TAudioPlayer>& player) {
      const std::shared_ptr<TAudioPlayer> alive = player.lock();
      return !alive || alive.get() == APlayer;
    });
  }
};

TPlayingList& PlayingList() {
  static TPlayingList list;
  return list;
}

}  // namespace

std::shared_ptr<TAudioPlayer> TAudioPlayer::Create(rtl::TBytes AData) {
  return std::shared_ptr<TAudioPlayer>(new TAudioPlayer(std::move(AData)));
}

void TAudioPlayer::Play() {
  if (FPlaying) return;
  FPlaying = true;
  std::lock_guard lock(PlayingList().Mutex);
  PlayingList().Remove(this);
  PlayingList().Players.push_back(weak_from_this());
}

void TAudioPlayer::FinishPlaying() {
  if (!FPlaying) return;
  FPlaying = false;
  {
    std::lock_guard lock(PlayingList().Mutex);
    PlayingList().Remove(this);
  }
  // A copy: the handler may release this player and with it FOnFinished.
  if (const TFinishedEvent handler = FOnFinished) handler(*this);
}

std::vector<std::shared_ptr<TAudioPlayer>> PlayingAudioPlayers() {
  std::lock_guard lock(PlayingList().Mutex);
  std::vector<std::shared_ptr<TAudioPlayer>> players;
  for (const std::weak_ptr<TAudioPlayer>& player : PlayingList().Players)
    if (std::shared_ptr<TAudioPlayer> alive = player.lock()) players.push_back(std::move(alive));
  return players;
}

}  // namespace fmx
