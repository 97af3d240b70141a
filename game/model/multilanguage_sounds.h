#pragma once
// Groups of voice clips by group name and position, one clip folder per language
// (English and Spanish); every clip is loaded once, at construction.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/model/multilanguage_json_frames.h"

namespace vb::Model {

class MultilanguageSounds {
 public:
  // Resource names of the table, game copy first.
  static constexpr const char* GAME_PATH = "Game/multilanguage-sounds";
  static constexpr const char* MODEL_PATH = "Model/multilanguage-sounds";
  // Clip folder under the table's folder.
  static constexpr const char* PATH = "MultilangSounds/";
  // Named positions of the instruction clips.
  static constexpr int AUDIO_INST_CORRECT = 0;
  static constexpr int AUDIO_INST_TRY_AGAIN = 1;
  static constexpr int AUDIO_INST_WELCOME = 2;

  // Clip folder of language index 0 and 1.
  const std::vector<std::string> languages = {"ENG", "SPA"};
  // The raw table text.
  std::string dataText;
  // The parsed table.
  MultilanguageSoundJsonFrame json;
  // Clips by [group][language][position]; empty where none was found.
  std::vector<std::vector<std::vector<AudioClipRef>>> sounds;
  // Group names in table order.
  std::vector<std::string> hashKeys;
  // "Game/" or "Model/": where the table, and so its clips, came from.
  std::string sourcePath;

  // The single instance; none before Init.
  static MultilanguageSounds* instance;
  // Creates and loads the instance if there is none (after the language manager).
  static void Init();
  // Drops the instance (tests).
  static void reset();

  // The clip of group name at index in the manager's language; empty (with a warning
  // for an unknown group, position or a language without clips, such as Portuguese).
  AudioClipRef getSound(const std::string& name, int index) const;
  // Position of the first group of that exact name, or -1.
  int getGroupID(const std::string& name) const;
  // Writes the raw table text to the log.
  void print() const;

  MultilanguageSounds();

 private:
  static std::unique_ptr<MultilanguageSounds> owned_;
};

}  // namespace vb::Model
