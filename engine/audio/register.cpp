/*
 * Connects audio to two global registries: AudioSource goes into the component registry, and a
 * sound file check goes into the asset checks, where it runs only when runAssetChecks calls it.
 */
#include "engine/audio/register.h"

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace vb {

void registerAudioComponents() { ComponentRegistry::global().add<AudioSource>(); }

void addAudioAssetChecks() {
  addAssetCheck("sounds", [] {
    namespace fs = std::filesystem;
    int problems = 0;
    std::error_code ec;
    fs::path root = assetPath("sounds");
    // A missing folder counts as no problems, so a project without sounds passes.
    if (!fs::is_directory(root, ec)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
      if (!entry.is_regular_file()) continue;
      std::string ext = entry.path().extension().string();
      // The comparison is case-sensitive, and files with other extensions are skipped without
      // being counted.
      if (ext != ".ogg" && ext != ".wav") continue;
      std::string error;
      if (!loadAudioClipFile(entry.path().string(), &error)) {
        Log::error("sounds: " + fs::relative(entry.path(), assetRoot(), ec).generic_string() + ": " + error);
        ++problems;
      }
    }
    return problems;
  });
}

}  // namespace vb
