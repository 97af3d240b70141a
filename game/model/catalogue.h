#pragma once
// The minigame catalogue, read from assets/catalogue.json: one row per slot of
// the hub, in catalogue order. The hub builds its slots from it, the menu lays
// out its icons from it, and the navigation takes each slot's music from it.
#include <array>
#include <string>
#include <vector>

namespace vb {

// What surrounds the play area of a slot.
enum class SlotFrame {
  Keep,   // left as the previous slot had it
  Phone,  // the phone-shaped frame, no back panel
  Panel,  // the plain back panel, no phone frame
};

struct CatalogueRow {
  // Place among the hub's children.
  int index = -1;
  // Name of the slot in analytics events.
  std::string analyticsName;
  // Name a child reads (menu label, placeholder sign), by language index (English, Spanish, Portuguese).
  std::array<std::string, 3> displayName;
  // Template file the slot is built from, under the asset folder.
  std::string templatePath;
  // Component field overrides of the template, as a JSON list of {"type": ..., field: value}; empty when none.
  std::string overridesJson;
  // Skin of the menu icon's skeleton; empty when the slot has no icon.
  std::string iconSkin;
  // Press sound of the menu icon.
  std::string iconSound;
  // Music track a faded switch to the slot plays; 0 leaves the playing track on.
  int musicTrack = 0;
  // Whether the time spent in the slot is measured and reported.
  bool timed = true;
  SlotFrame frame = SlotFrame::Keep;
  // The main camera's orthographic size set before the slot's Init, world units; 0 leaves it.
  float cameraSizeOnEnter = 0;
  // The main camera's orthographic size set after the slot's Init, world units; 0 leaves it.
  float cameraSize = 0;
  // The slot a completed minigame goes on to (its controller's nextController); -1: none.
  int next = -1;
  // Name of the slot's frame benchmark (frame_us_<name>); empty when it has none.
  std::string benchName;
  // Frames played before the benchmark measures, and the seed of its run.
  int benchWarmupFrames = 60;
  unsigned benchSeed = 5;

  bool hasIcon() const { return !iconSkin.empty(); }
  // The slot as scene-file text: one object from the template, with the overrides.
  std::string slotSceneText() const;
};

class Catalogue {
 public:
  static constexpr const char* FILE = "catalogue.json";

  // The catalogue of the asset folder, read on first use (errors logged once).
  static const Catalogue& global();
  // Forgets the global catalogue so the next use reads the file again (tests).
  static void reload();
  // Makes this the global catalogue until the next reload (tests).
  static void replaceGlobal(Catalogue catalogue);

  // Reads text; every problem is one entry of errors ("catalogue.json: row 3: ...").
  // A broken row is kept with what could be read so the indexes stay in place.
  static Catalogue parse(const std::string& text, const std::string& file, std::vector<std::string>& errors);

  const std::vector<CatalogueRow>& rows() const { return rows_; }
  int size() const { return static_cast<int>(rows_.size()); }
  // The row of an index; nullptr outside the catalogue.
  const CatalogueRow* row(int index) const;
  // The row whose benchmark has this name; nullptr when none.
  const CatalogueRow* rowWithBench(const std::string& name) const;
  // The analytics name of an index; "" outside the catalogue.
  std::string analyticsName(int index) const;
  // Display name in a language index (English when that one is empty); "" outside the catalogue.
  std::string displayName(int index, int language) const;
  // Whether play time is measured for an index (false outside the catalogue).
  bool isTimed(int index) const;

 private:
  std::vector<CatalogueRow> rows_;
};

}  // namespace vb
