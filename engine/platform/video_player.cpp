/*
 * Plays a clip by advancing a clock and mapping it to one image of a sorted list. prepare() or
 * play() moves the state from Idle to Preparing, and the next onUpdate() scans the folder and
 * makes it Prepared. A play() asked for before that is held in a flag and carried out then. Later
 * updates add game time until the length is reached.
 */
#include "engine/platform/video_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb {
namespace fs = std::filesystem;
namespace {

bool isImage(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".svg" || ext == ".bmp";
}

// "frame2" before "frame10": runs of digits compare by value.
bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      // Without leading zeros a longer run is a larger number, and runs too long for an integer
      // still compare: "007" and "10" become "7" and "10", so the first sorts lower. A run of
      // zeros becomes empty, below any other number.
      na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
      nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

}  // namespace

void VideoPlayer::prepare() {
  if (state_ == State::Idle) state_ = State::Preparing;
}

void VideoPlayer::play() {
  if (state_ != State::Prepared) {
    // Has no effect while preparing is under way, so repeated calls just keep the request set;
    // pause() withdraws it.
    prepare();
    playWhenPrepared_ = true;
    return;
  }
  if (time_ >= length_) time_ = 0;
  playing_ = true;
}

void VideoPlayer::pause() {
  playing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::stop() {
  pause();
  time_ = 0;
}

int VideoPlayer::frame() const {
  if (frames_.empty() || frameRate <= 0) return 0;
  int f = static_cast<int>(std::floor(time_ * frameRate));
  // At the end time_ equals length_: 50 frames at 25 per second end at 2 s, which gives 50 and is
  // held to the last index, 49.
  return std::clamp(f, 0, frameCount() - 1);
}

std::string VideoPlayer::framePath() const { return frames_.empty() ? std::string() : frames_[frame()]; }

void VideoPlayer::finishPreparing() {
  frames_.clear();
  length_ = std::max(0.0f, duration);
  if (!clip.empty()) {
    std::error_code ec;
    fs::path folder = assetPath(clip);
    if (fs::is_directory(folder, ec)) {
      for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && isImage(entry.path())) frames_.push_back(entry.path().string());
      std::sort(frames_.begin(), frames_.end(), naturalLess);
    }
    if (frames_.empty()) {
      // The game goes on: the clip plays as a timed one and still reaches its end.
      Log::error("video player on '" + object().name() + "': no frame images in " + folder.string() +
                 "; playing it as " + std::to_string(length_) + " s without pictures");
    } else if (frameRate > 0) {
      length_ = static_cast<double>(frames_.size()) / frameRate;
    } else {
      Log::error("video player on '" + object().name() + "': frameRate must be above 0");
      frames_.clear();
    }
  }
  state_ = State::Prepared;
}

void VideoPlayer::onStart() {
  if (playOnStart) play();
}

void VideoPlayer::onUpdate() {
  if (state_ == State::Preparing) {
    finishPreparing();
    if (playWhenPrepared_) {
      playWhenPrepared_ = false;
      play();
    }
    return;  // the first picture shows in this frame; time runs from the next
  }
  if (!playing_) return;
  time_ += world().time().deltaTime;
  if (time_ < length_) return;
  if (loop && length_ > 0) {
    // Keeps the overshoot so that a loop holds its pace: 2.03 s in a 2 s clip goes on at 0.03 s. A
    // step spanning several passes still raises one event.
    time_ = std::fmod(time_, length_);
  } else {
    time_ = length_;
    playing_ = false;
  }
  // Raised last, so a handler sees the final position and its own play() or stop() is not
  // overwritten.
  endReached(*this);
}

}  // namespace vb

// Covers the five settings and four controls; endReached and the playback position are left out.
VB_REFLECT(vb::VideoPlayer) {
  r.field("clip", &VideoPlayer::clip)
      .field("duration", &VideoPlayer::duration)
      .field("frameRate", &VideoPlayer::frameRate)
      .field("loop", &VideoPlayer::loop)
      .field("playOnStart", &VideoPlayer::playOnStart)
      .method("prepare", &VideoPlayer::prepare)
      .method("play", &VideoPlayer::play)
      .method("pause", &VideoPlayer::pause)
      .method("stop", &VideoPlayer::stop);
}
