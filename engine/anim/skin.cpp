/*
 * Keeps a skin's attachments in a map that never holds null, so a null lookup result means there
 * is no entry.
 */
#include "engine/anim/skin.h"

#include "engine/anim/attachment.h"

namespace vb {

void Skin::setAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> attachment) {
  if (attachment)
    entries_[{slot, name}] = std::move(attachment);
  else
    entries_.erase({slot, name});
}

std::shared_ptr<const Attachment> Skin::attachment(int slot, const std::string& name) const {
  auto it = entries_.find({slot, name});
  return it == entries_.end() ? nullptr : it->second;
}

void Skin::addAttachments(const Skin& other) {
  for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
}

// Shares the attachments but not the map, so later changes to either skin's entries leave the
// other alone.
std::shared_ptr<Skin> Skin::copy(const std::string& newName) const {
  auto skin = std::make_shared<Skin>(newName);
  skin->entries_ = entries_;
  return skin;
}

}  // namespace vb
