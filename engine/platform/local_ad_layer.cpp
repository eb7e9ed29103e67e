/*
 * Keeps two ad slots, each a window from readyAt to expiresAt, and moves them forward only when
 * readiness is asked for; nothing here ticks on its own. Initialize draws the first windows, Ready
 * replays expired ones up to the clock, a successful Show call marks its ad as showing and stores
 * the callback, and Close schedules the next window and runs that callback. Both slots draw from
 * one generator state. Before Initialize nothing is ready, and while one ad shows neither slot is.
 */
#include "engine/platform/local_ad_layer.h"

#include <algorithm>
#include <utility>

#include "engine/platform/preferences.h"

namespace bb {

LocalAdLayer::LocalAdLayer(uint64_t seed, LocalAdTiming timing)
    : _timing(timing), _state(seed * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL) {}

// Set this before Initialize: the first windows count from Now(), which is 0 without a clock.
void LocalAdLayer::SetClock(std::function<double()> clock) { _clock = std::move(clock); }

double LocalAdLayer::Now() const { return _clock ? _clock() : 0.0; }

// splitmix64, as the game's own source, but a separate stream.
float LocalAdLayer::Draw(float min, float max) const {
  uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so unit stays below 1.
  float unit = static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
  return min + (max - min) * unit;
}

void LocalAdLayer::Schedule(Slot& slot, double from, float delayMin, float delayMax) const {
  // A zero-length schedule would never let the replay of expiries catch up with the clock.
  constexpr float kShortest = 0.1f;
  // With reload limits 4 and 10, a middle draw from time 100 gives readyAt 107; limits 45 and 90
  // then give expiresAt 174.5.
  slot.readyAt = from + std::max(kShortest, Draw(delayMin, delayMax));
  slot.expiresAt = slot.readyAt + std::max(kShortest, Draw(_timing.readyMin, _timing.readyMax));
}

// Expiries are replayed in order, so the schedule does not depend on how often it is asked.
bool LocalAdLayer::Ready(Slot& slot) const {
  if (!_initialized || _showing != Showing::None) return false;
  double now = Now();
  while (now >= slot.expiresAt) Schedule(slot, slot.expiresAt, _timing.reloadMin, _timing.reloadMax);
  return now >= slot.readyAt;
}

void LocalAdLayer::Initialize() {
  if (_initialized) return;
  _initialized = true;
  double now = Now();
  Schedule(_interstitial, now, _timing.firstLoadMin, _timing.firstLoadMax);
  Schedule(_rewarded, now, _timing.firstLoadMin, _timing.firstLoadMax);
}

bool LocalAdLayer::adsRemoved() const { return PlayerPrefs::GetInt("RemoveAds") != 0; }

bool LocalAdLayer::IsInterstitialReady() const { return !adsRemoved() && Ready(_interstitial); }

bool LocalAdLayer::IsRewardedVideoReady() const { return Ready(_rewarded); }

bool LocalAdLayer::ShowInterstitial(InterstitialClosed closed) {
  if (!IsInterstitialReady()) return false;
  _showing = Showing::Interstitial;
  _interstitialClosed = std::move(closed);
  return true;
}

bool LocalAdLayer::ShowRewardedVideo(RewardedClosed closed) {
  if (!IsRewardedVideoReady()) return false;
  _showing = Showing::Rewarded;
  _videoStarted = Now();
  _rewardedClosed = std::move(closed);
  return true;
}

float LocalAdLayer::videoSecondsLeft() const {
  if (_showing != Showing::Rewarded) return 0;
  double left = _timing.videoSeconds - (Now() - _videoStarted);
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

void LocalAdLayer::Close() {
  Showing was = _showing;
  if (was == Showing::None) return;
  // Must be read before _showing is cleared, since videoWatched is false unless a rewarded video
  // shows.
  bool completed = videoWatched();
  _showing = Showing::None;
  double now = Now();
  // A shown ad is used up; the next one loads from now.
  if (was == Showing::Interstitial) {
    Schedule(_interstitial, now, _timing.reloadMin, _timing.reloadMax);
    // The member is emptied and the state already closed before the call, so the callback may
    // itself show another ad without its new callback being lost.
    if (auto cb = std::exchange(_interstitialClosed, nullptr)) cb(kAdvertiser);
  } else {
    Schedule(_rewarded, now, _timing.reloadMin, _timing.reloadMax);
    if (auto cb = std::exchange(_rewardedClosed, nullptr)) cb(completed, kAdvertiser);
  }
}

}  // namespace bb
