#pragma once
// A skin: attachments by slot and name. A skeleton looks an attachment up in its
// current skin first, then in its data's "default" skin.
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vb {

struct Attachment;

class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  // The skin's name ("default", "black", "custom-skin").
  const std::string& name() const { return name_; }

  // Puts an attachment under (slot index, name), replacing what was there; null removes it.
  void setAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> attachment);
  // The attachment under (slot index, name), or null.
  std::shared_ptr<const Attachment> attachment(int slot, const std::string& name) const;
  // Adds every attachment of another skin, replacing entries with the same key.
  void addAttachments(const Skin& other);
  // A new skin with this skin's entries under another name.
  std::shared_ptr<Skin> copy(const std::string& newName) const;

  using Key = std::pair<int, std::string>;
  // Every entry, ordered by slot then name.
  const std::map<Key, std::shared_ptr<const Attachment>>& entries() const { return entries_; }

 private:
  std::string name_;
  std::map<Key, std::shared_ptr<const Attachment>> entries_;
};

}  // namespace vb
