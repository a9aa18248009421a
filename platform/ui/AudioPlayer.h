#pragma once
// The system's audio player. Nothing sounds on this headless system: a player keeps the
// data it was given and plays until its playback is ended (FinishPlaying, called by the
// sound device or a test).
#include <functional>
#include <memory>
#include <vector>

#include "rtl/BaseTypes.h"

namespace fmx {

class TAudioPlayer : public std::enable_shared_from_this<TAudioPlayer> {
 public:
  using TFinishedEvent = std::function<void(TAudioPlayer& APlayer)>;

  // A player of the sound in AData.
  static std::shared_ptr<TAudioPlayer> Create(rtl::TBytes AData);

  const rtl::TBytes& Data() const { return FData; }
  bool Playing() const { return FPlaying; }
  // Starts playing; nothing when it plays already.
  void Play();
  // The end of playback: the player stops, then OnFinished fires. Nothing when it is not
  // playing. The handler may release the player.
  void FinishPlaying();

  const TFinishedEvent& OnFinished() const { return FOnFinished; }
  void SetOnFinished(TFinishedEvent Value) { FOnFinished = std::move(Value); }

 private:
  explicit TAudioPlayer(rtl::TBytes AData) : FData(std::move(AData)) {}

  rtl::TBytes FData;
  bool FPlaying = false;
  TFinishedEvent FOnFinished;
};

// The players that are playing, in the order they started.
std::vector<std::shared_ptr<TAudioPlayer>> PlayingAudioPlayers();

}  // namespace fmx
