/*
 * Holds a profile file as sections of lines, each line keeping its text and its exact break, so
 * Bytes() gives back the input when nothing changed. The constructor splits and parses the file
 * once. sectionIndex_ maps a folded section name to the first section of that name, and each
 * section's keys maps a folded key to its first item line. Get, Set and the removals all look up
 * through these maps, so any edit that shifts lines or sections must rebuild the map it affects,
 * as RemoveKey and RemoveSection do.
 */
#include "common/profile/profile_document.h"


namespace qx {

using profile::LineKind;
using profile::ParseLine;

ProfileDocument::ProfileDocument(std::string_view bytes)
    : encoding_(profile::ProfileEncoding::Of(bytes)), newline_(profile::NewlineOf(bytes)) {
  // Section 0 has no header and holds the BOM and any lines before the first header; it never
  // enters sectionIndex_, so no lookup reaches it.
  sections_.emplace_back();  // the lines before the first header
  std::size_t pos = encoding_.PrefixBytes();
  // The BOM becomes a line with an empty ending, so Bytes() writes it back first and ParseLine
  // never sees it.
  if (pos > 0) sections_.back().lines.push_back({std::string(bytes.substr(0, pos)), ""});
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    Line line;
    if (end == std::string_view::npos) {
      line.text = bytes.substr(pos);
      pos = bytes.size();
    } else {
      std::size_t textEnd = end;
      // For example "a=1\r\n" gives text "a=1" and ending "\r\n"; a CR that is not directly before
      // the LF stays in text.
      if (textEnd > pos && bytes[textEnd - 1] == '\r') --textEnd;
      line.text = bytes.substr(pos, textEnd - pos);
      line.ending = bytes.substr(textEnd, end + 1 - textEnd);
      pos = end + 1;
    }
    const auto parsed = ParseLine(line.text, encoding_);
    if (parsed.kind == LineKind::kSection) {
      Section section;
      section.hasHeader = true;
      section.foldedName = encoding_.Fold(parsed.name);
      sections_.push_back(std::move(section));
      // emplace keeps an existing entry, so a repeated header still maps to its first section. A
      // "[]" header opens a section but gets no index entry.
      if (!parsed.name.empty()) sectionIndex_.emplace(sections_.back().foldedName, sections_.size() - 1);
    }
    sections_.back().lines.push_back(std::move(line));
  }
  // Starts at 1 to skip the headerless section, whose keys are never looked up.
  for (std::size_t i = 1; i < sections_.size(); ++i) IndexSection(i);
}

void ProfileDocument::IndexSection(std::size_t index) {
  Section& section = sections_[index];
  section.keys.clear();
  for (std::size_t i = 1; i < section.lines.size(); ++i) {
    const auto parsed = ParseLine(section.lines[i].text, encoding_);
    if (parsed.kind == LineKind::kItem && !parsed.name.empty()) section.keys.emplace(encoding_.Fold(parsed.name), i);
  }
}

ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) {
  const auto it = sectionIndex_.find(encoding_.Fold(section));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) const {
  // The non-const lookup only reads, so the cast just shares its code.
  return const_cast<ProfileDocument*>(this)->FindSection(section);
}

std::optional<std::string> ProfileDocument::Get(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  const auto it = found->keys.find(encoding_.Fold(key));
  if (it == found->keys.end()) return std::nullopt;
  const std::string& text = found->lines[it->second].text;
  // The value is parsed again from the stored text, so it reflects any Set since construction; it
  // is still in file bytes, not decoded.
  return std::string(profile::ItemValue(text, ParseLine(text, encoding_), encoding_));
}

void ProfileDocument::EnsureFinalLineBreak() {
  // Walks back to the last section that has lines, so the file's last line gets a break before a
  // new header is appended after it.
  for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
    if (section->lines.empty()) continue;
    Line& last = section->lines.back();
    if (last.ending.empty()) last.ending = newline_;
    return;
  }
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section* found = FindSection(section);
  if (!found) {
    EnsureFinalLineBreak();
    Section added;
    added.hasHeader = true;
    added.foldedName = encoding_.Fold(section);
    added.lines.push_back({"[" + std::string(section) + "]", newline_});
    sections_.push_back(std::move(added));
    sectionIndex_.emplace(sections_.back().foldedName, sections_.size() - 1);
    found = &sections_.back();
  }
  std::string foldedKey = encoding_.Fold(key);
  if (const auto it = found->keys.find(foldedKey); it != found->keys.end()) {
    Line& line = found->lines[it->second];
    // For example "Key = old" has valueStart 5 and becomes "Key =", then "Key =new"; the line's
    // ending is not touched.
    line.text.resize(ParseLine(line.text, encoding_).valueStart);  // keeps the key as spelled, up to "="
    line.text += value;
    return;
  }
  // A new key goes after the last line of the section that is not blank.
  std::size_t insertAt = found->lines.size();
  while (insertAt > 1 && profile::LookupName(found->lines[insertAt - 1].text).empty()) --insertAt;
  // If the line before the insertion point was the file's last line without a break, it gets one
  // so the new line does not join it.
  if (insertAt > 0 && found->lines[insertAt - 1].ending.empty()) found->lines[insertAt - 1].ending = newline_;
  found->lines.insert(found->lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                      Line{std::string(key) + "=" + std::string(value), newline_});
  // Every line after insertAt is blank, so no existing key's line index shifts and the map needs
  // only the new entry.
  found->keys.emplace(std::move(foldedKey), insertAt);
}

bool ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
  Section* found = FindSection(section);
  if (!found) return false;
  const auto it = found->keys.find(encoding_.Fold(key));
  if (it == found->keys.end()) return false;
  found->lines.erase(found->lines.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing shifts the lines after it, so the whole key map is rebuilt; a later duplicate of the
  // removed key then becomes the one Get finds.
  IndexSection(static_cast<std::size_t>(found - sections_.data()));
  return true;
}

bool ProfileDocument::RemoveSection(std::string_view section) {
  Section* found = FindSection(section);
  if (!found) return false;
  const auto index = static_cast<std::size_t>(found - sections_.data());
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(index));
  // Erasing shifts the position of every later section, so the index is rebuilt from scratch; a
  // later section with the same name becomes the one found next.
  sectionIndex_.clear();
  for (std::size_t i = 1; i < sections_.size(); ++i)
    if (!sections_[i].foldedName.empty()) sectionIndex_.emplace(sections_[i].foldedName, i);
  return true;
}

std::string ProfileDocument::Bytes() const {
  std::size_t size = 0;
  // The size is summed first so out is allocated once.
  for (const Section& section : sections_)
    for (const Line& line : section.lines) size += line.text.size() + line.ending.size();
  std::string out;
  out.reserve(size);
  for (const Section& section : sections_)
    for (const Line& line : section.lines) {
      out += line.text;
      out += line.ending;
    }
  return out;
}

}  // namespace qx
