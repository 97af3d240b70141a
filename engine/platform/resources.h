#pragma once
// The resource store: texts, bytes and sound clips by name without extension,
// under "resources/" of the asset folder. A name is a relative path such as
// "Game/multilanguage-text"; texts are found as .xml, .json or .txt, clips as
// .ogg or .wav. Override folders make "Game/ over Model/" one lookup.
#include <optional>
#include <string>
#include <vector>

namespace vb {

class ResourceStore {
 public:
  // Ordered prefixes that find() tries, e.g. {"Game/", "Model/"}: the first that holds the name wins.
  std::vector<std::string> overrides;

  // A store over this folder; empty means "resources" of the asset folder at each lookup.
  explicit ResourceStore(std::string folder = {});

  // The process-wide store, over the asset folder.
  static ResourceStore& global();

  // The folder searched.
  std::string root() const;
  void setRoot(std::string folder) { folder_ = std::move(folder); }

  // Whether a text or a clip has this name (or the name is a file with its extension).
  bool exists(const std::string& name) const;
  // The whole text, trying .xml, .json, .txt, then the name as given; none when missing.
  std::optional<std::string> text(const std::string& name) const;
  // The file's bytes, trying the name as given, then the text, image and clip extensions.
  std::optional<std::vector<unsigned char>> bytes(const std::string& name) const;
  // The full path of a clip (.ogg, .wav, or the name as given); empty when missing.
  std::string clipPath(const std::string& name) const;
  // The full path of the text file a name resolves to; empty when missing.
  std::string textPath(const std::string& name) const;

  // The first name of the list that exists; empty when none does.
  std::string findFirst(const std::vector<std::string>& names) const;
  // The name under the first override prefix that holds it ("Game/x"); the bare name when
  // there are no overrides and it exists; empty when missing.
  std::string find(const std::string& name) const;

 private:
  // The first file of name + extension; the name as given first when exactFirst, else last
  // and only when it has an extension.
  std::string firstFile(const std::string& name, const std::vector<const char*>& extensions,
                        bool exactFirst = false) const;

  std::string folder_;
};

}  // namespace vb
