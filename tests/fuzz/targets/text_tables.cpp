// The text tables: the first byte picks the XML text table, the JSON strings or
// sounds table or the minigame catalogue; the rest is the table's text.
#include "game/model/catalogue.h"
#include "game/model/multilanguage_json_frames.h"
#include "game/model/multilanguage_manager.h"
#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(text_tables) {
  if (size == 0) return;
  std::string table = vb::fuzz::text(data + 1, size - 1);
  std::string error;
  switch (data[0] % 4) {
    case 0: {
      std::vector<std::map<std::string, std::string>> texts;
      vb::Model::MultilanguageManager::readTextTable(table, texts, error);
      break;
    }
    case 1: {
      vb::Model::MultilanguagesStringJsonFrame strings;
      vb::Model::readJsonTable(table, strings, error);
      break;
    }
    case 2: {
      vb::Model::MultilanguageSoundJsonFrame sounds;
      vb::Model::readJsonTable(table, sounds, error);
      break;
    }
    default: {
      std::vector<std::string> errors;
      vb::Catalogue::parse(table, "catalogue.json", errors);
      break;
    }
  }
}
