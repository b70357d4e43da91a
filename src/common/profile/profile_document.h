#pragma once
// A profile file held in memory for a series of edits, written back in one piece.
// Lines keep their exact bytes and line breaks unless an edit changes them.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/profile/profile_syntax.h"

namespace qx {

class ProfileDocument {
 public:
  // bytes: the file's contents (may be empty).
  explicit ProfileDocument(std::string_view bytes);

  // Names and values in the file's encoding; names already passed through LookupName.
  const profile::ProfileEncoding& Encoding() const { return encoding_; }
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  bool RemoveKey(std::string_view section, std::string_view key);
  bool RemoveSection(std::string_view section);

  std::string Bytes() const;

 private:
  struct Line {
    std::string text;    // without the line break
    std::string ending;  // "\r\n", "\n" or "" (last line without a break)
  };
  struct Section {
    std::vector<Line> lines;  // lines[0] is the header, except in the part before any header
    bool hasHeader = false;
    std::string foldedName;
    std::unordered_map<std::string, std::size_t> keys;  // folded key -> first line
  };

  Section* FindSection(std::string_view section);
  const Section* FindSection(std::string_view section) const;
  void IndexSection(std::size_t index);
  void EnsureFinalLineBreak();

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> first section
  profile::ProfileEncoding encoding_;
  std::string newline_;
};

}  // namespace qx
