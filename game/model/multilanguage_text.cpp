/*
 * Connects the object's text component to the language manager. onStart finds the target before
 * registering, so updateText has somewhere to write from its first call; onDestroy takes the
 * registration back.
 */
#include "game/model/multilanguage_text.h"

#include "engine/core/log.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/text.h"
#include "game/model/multilanguage_manager.h"

namespace vb::Model {

VB_REFLECT(MultilanguageText) { r.field("nameID", &MultilanguageText::nameID); }

void MultilanguageText::onStart() {
  if (auto* ui = object().getComponent<UIText>())
    uiText_ = ui;
  else if (auto* world = object().getComponent<TextRenderer>())
    worldText_ = world;
  else
    Log::warning("MultilanguageText on '" + object().name() + "': no text component to drive");
  auto* manager = MultilanguageManager::instance;
  if (!manager) {
    Log::warning("MultilanguageText on '" + object().name() + "': no language manager yet");
    return;
  }
  std::size_t before = manager->multilanguageTexts.size();
  manager->addMultilanguageText(this);
  // Growth of the list shows that the manager took this component; only then does onDestroy ask
  // for its removal.
  registered_ = manager->multilanguageTexts.size() > before;
}

void MultilanguageText::onDestroy() {
  if (registered_ && MultilanguageManager::instance) MultilanguageManager::instance->removeMultilanguageText(this);
  registered_ = false;
}

void MultilanguageText::updateText(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  // A table text of a, backslash, n, b becomes a, line break, b; a lone backslash, even at the
  // very end, is kept as it is.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      shown += '\n';
      ++i;
    } else {
      shown += text[i];
    }
  }
  if (auto* ui = uiText_.get())
    ui->text = shown;
  else if (auto* world = worldText_.get())
    world->text = shown;
}

}  // namespace vb::Model
